#include "engine/app/HeadlessRunner.hpp"
