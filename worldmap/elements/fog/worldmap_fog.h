#pragma once
// The world map's fog of war: revealers rasterised by a worker into bit matrices and soft-edged
// alpha textures, the vision controller that answers what the player sees, and the fog planes.
