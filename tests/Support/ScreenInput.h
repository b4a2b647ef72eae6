#pragma once
// Input given to the X server as a user gives it (the XTEST extension: the pointer moved, a button or
// a key pressed and released) and the colours the screen shows, on the display the test runs on, in
// screen pixels. Each call returns once the server has done it. False without an X display or XTEST.

#include <vector>

namespace Veldra::Testing::ScreenInput {

bool MovePointer(int x, int y);
// Buttons as X numbers them: 1 left, 2 middle, 3 right.
bool PressButton(unsigned int iButton, bool bDown);
// The pointer moved there, then the button pressed and released.
bool Click(int x, int y, unsigned int iButton);
bool PressEscape();
// The rectangle's pixels as 0xRRGGBB, row after row; empty when it cannot be read.
std::vector<unsigned int> ReadPixels(int x, int y, int iWidth, int iHeight);

}  // namespace Veldra::Testing::ScreenInput
