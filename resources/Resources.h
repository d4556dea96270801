#pragma once

// Registers the skin (style sheet and pictures) and the translation files built into the
// program. The resources live in a static library, so the program and every test that needs
// them call this once after the application object exists (calling it again is harmless).
void InitResources();
