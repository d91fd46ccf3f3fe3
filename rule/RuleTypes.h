#pragma once
// Registers the rule layer's component types by name and connects the board's hooks to it.
void RegisterRuleTypes();
