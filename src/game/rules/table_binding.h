// Attaching the game tables to their files' bytes. Set a table's image, then call its binder; a
// null image gives a table without rows. The bytes must outlive the binding.
#pragma once

#include <string_view>

#include "records/byte_reader.h"

/// Whether the bytes hold everything that the table's header promises, with texts that end and
/// counts that fit. The binders trust their image, so ask this first. A refusal is logged.
/// Files that are no game table always pass.
bool isIntactTable(std::string_view file, ByteSpan image);

inline const void* jobdat_;
inline const void* mitemdat_;
inline const void* jobhelpdat_;
inline const void* magicdat_;
inline const void* dungeondat_;
inline const void* omendat_;
inline const void* omen2dat_;
inline const void* piratedat_;
inline const void* HJdat_;
inline const void* WISHdat_;
inline const void* WISH2dat_;
inline const void* JUDGMENTdat_;
inline const void* SENATORdat_;
inline const void* THIEFdat_;
inline const void* ZUKANdat_;
inline const void* MUSICdat_;
inline const void* HABITCOMBdat_;
inline const void* HABITCOMB2dat_;
inline const void* dktabledat_;
inline const void* roomdat_;
inline const void* SENATOR2dat_;
inline const void* TOWERdat_;
inline const void* COMBdat_;
inline const void* GRIPdat_;
inline const void* FINALEdat_;
inline const void* FLOORENEMYdat_;
inline const void* CASTdat_;
inline const void* GUESTdat_;
inline const void* STORYUNITdat_;
inline const void* SHOPdat_;
inline const void* HOSPdat_;
inline const void* MONACTIONdat_;
inline const void* HUMANACTIONdat_;
inline const void* NAMEdat_;

void JOBset();
void MITEMset();
void JOBHELPset();
void MAGICset();
void DUNGEONset();
void OMENset();
void OMEN2set();
void PIRATEset();
void HJset();
void WISHset();
void WISH2set();
void JUDGMENTset();
void SENATORset();
void THIEFset();
void ZUKANset();
void MUSICset();
void HABITCOMBset();
void HABITCOMB2set();
void DKTABLEset();
void ROOMset();
void SENATOR2set();
void TOWERset();
void COMBset();
void GRIPset();
void FINALEset();
void FLOORENEMYset();
void CASTset();
void GUESTset();
void STORYUNITset();
void SHOPset();
void HOSPITALset();
void MONACTIONset();
void HUMANACTIONset();
void NAMEset();

/// Read the table's file again. When it is missing or damaged the table stays as it is.
void DUNGEONreset();
void DKTABLEreset();
