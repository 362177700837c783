// The battle modes of a send: the selected unit flies off with its stack, and the devil gauge
// rises. Each function is one frame of its mode. Main thread only.
#pragma once

void runSendStart();
void runSendWait();
void runDevilGauge();
