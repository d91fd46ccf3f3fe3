#pragma once
// The resource half of `morvi-sim validate`: every JSON resource the game may read (templates,
// tables, animations, settings) is read through the game's JSON reader, the loaded templates'
// animations are checked against what their components wait for, and every registered popup
// class must find its template. One "FAULT  <file>: ..." line per fault; gives the number of
// faults.
int CheckResources();
