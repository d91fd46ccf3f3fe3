#pragma once
// Registers the online features' component types (the leaderboard popup and its rows).
void RegisterOnlineTypes();
