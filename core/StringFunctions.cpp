#include "StringFunctions.h"
