// Building a session of the senate.
#pragma once

void MO_Init();
