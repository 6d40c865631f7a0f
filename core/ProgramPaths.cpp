#include "ProgramPaths.h"
