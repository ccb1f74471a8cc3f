#include "core/Hand.hpp"
