// Orvanta's four background pieces, composed here.
#pragma once

#include "score.h"

#include <vector>

namespace orvanta::music {

Score morning();
Score river();
Score mountain();
Score moonlitWater();

std::vector<Score> allPieces();

}  // namespace orvanta::music
