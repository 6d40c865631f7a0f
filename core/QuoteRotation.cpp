#include "QuoteRotation.h"
