// The battle scene.
#pragma once

void Battle_Main();
