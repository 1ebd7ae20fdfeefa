#pragma once
// The pack line and POV-Ray scene engine.
#include "engine/u3D2_codec.h"
#include "engine/u3D2_messages.h"
