#pragma once
// Which vector instructions the fast text scans may use. The processor decides; a test may lower
// the level so that every version of a scan runs, and is compared, on one machine.

namespace zentary {

enum class VectorLevel { kPlain = 0, kSse2 = 1, kAvx2 = 2, kAvx512 = 3, kAvx512Vbmi = 4 };
// kAvx512 is AVX-512BW; kAvx512Vbmi adds the byte permutes of AVX-512 VBMI and GFNI's affine
// transform, for table lookups.

// The widest level the processor has.
VectorLevel DetectedVectorLevel();
// The level the scans use: the processor's, unless LimitVectorLevel lowered it.
VectorLevel UsableVectorLevel();
// Lets the scans use at most `level` (the processor's own limit still applies).
void LimitVectorLevel(VectorLevel level);

}  // namespace zentary
