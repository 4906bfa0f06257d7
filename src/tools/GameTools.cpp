#include "tools/GameTools.h"
