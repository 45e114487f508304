#include "xbase_test_support.h"
