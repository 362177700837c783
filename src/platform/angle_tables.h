// Sines and cosines by table. Read-only once initMisc has run.
#pragma once

namespace NMisc {

/// By whole degrees.
extern float g_tblSin[360];
extern float g_tblCos[360];
/// By tenths of a degree.
extern float g_tblSinX10[3600];
extern float g_tblCosX10[3600];

void initMisc();

}  // namespace NMisc
