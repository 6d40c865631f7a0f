#include "MemoryEditor.h"
