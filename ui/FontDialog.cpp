#include "FontDialog.h"
