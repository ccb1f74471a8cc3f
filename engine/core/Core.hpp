#pragma once
// Everything game code needs from the engine core.
#include "engine/core/Component.hpp"
#include "engine/core/Euler.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
