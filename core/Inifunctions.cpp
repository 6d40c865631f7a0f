#include "Inifunctions.h"
