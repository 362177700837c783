// What a loaded campaign keeps of the units that additional content brings. Main thread only.
#pragma once

/// After a load: sends units of the restricted classes to the reserve, and brings back the guests
/// whose stage has been cleared. Notes each restricted unit in the content packs' save errors.
/// True when a restricted unit was met; does nothing in the second scenario.
bool gLeaveDLData();
