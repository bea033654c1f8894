// Load steps per direction of the frame model: the engine's step files
// carry the step number in at most four digits (steps 0..9999).
#pragma once

constexpr int kMaxLoadSteps = 10000;
