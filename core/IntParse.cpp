#include "IntParse.h"
