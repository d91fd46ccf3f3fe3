#pragma once
// Registers the board's component types by name.
void RegisterBoardTypes();
