#include "QuoteText.h"
