// A unit's status screen.
#pragma once

/// The page, from 1.
inline int RenderSTmode;
