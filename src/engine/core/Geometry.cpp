#include "engine/core/Geometry.h"
