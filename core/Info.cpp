#include "core/Info.hpp"
