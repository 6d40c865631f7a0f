#include "X11Support.h"
