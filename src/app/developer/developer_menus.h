// The developer's menu pages. Nothing runs them in play.
#pragma once

/// Creates CDeveMgr, switches it on, and gives it the texture viewer and the sound tester.
void createDeveloperMenus();
