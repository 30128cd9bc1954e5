#pragma once
// Battles without a player: peak PVP matches a mid-service orders and battle tasks pulled from an
// automation server, with their line-ups, round settlement, uploads, loop and panels.
