// The reference counts of sound players and sound resources, for code that holds them through
// intrusive_ptr without needing either class whole. The last release returns the object to the
// sound manager's pool.
#pragma once

class CSndPlay;
class CSndRes;

void intrusive_ptr_add_ref(CSndPlay* player);
void intrusive_ptr_release(CSndPlay* player);
void intrusive_ptr_add_ref(CSndRes* resource);
void intrusive_ptr_release(CSndRes* resource);
