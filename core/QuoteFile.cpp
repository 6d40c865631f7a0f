#include "QuoteFile.h"
