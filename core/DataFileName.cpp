#include "DataFileName.h"
