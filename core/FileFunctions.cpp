#include "FileFunctions.h"
