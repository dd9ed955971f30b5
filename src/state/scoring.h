// Scores and ranking.
#pragma once

#include "state/context.h"

namespace zelkora {

Int positionPointsFor(const Context& ctx, Real position);
void computeScores(Context& ctx);
void computeRanking(Context& ctx);
// The shared exchange sort over sortKey[1..count] (and sortTag when |mode| != 1);
// ascending for a positive mode, descending for a negative one.
void sortKeys(Context& ctx, int count, int mode);

} // namespace zelkora
