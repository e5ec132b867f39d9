#pragma once
// The track: a closed lane round an island, driven counter-clockwise, its two walls built from path assets.
// Its picture is drawn on the same lines, so a car crashes where the kerb is.

#include <vector>

#include "runtime/instance.h"
#include "runtime/path.h"
#include "runtime/physics.h"

namespace vexo::games::turn_left {

/// The track is point-symmetric about its centre: its picture is one half drawn twice, the second turned.
inline constexpr Vec2 track_centre{447.5, 752.5};
inline constexpr double straight_half = 254.5;  // px from the centre's height to each end of a straight
inline constexpr double outer_radius = 348;     // px, of the outer wall's bends, about the ends' centres
inline constexpr double inner_radius = 148;     // px, of the island's ends

/// The walls' path assets: the outer boundary and the island's.
extern const PathDef path_outer;
extern const PathDef path_inner;

inline constexpr double cut_speed = 1;        // a path point of this speed starts a new wall piece
inline constexpr double added_speed = 100;    // the speed the pieces' points are added with
inline constexpr double chain_precision = 4;  // px between a wall chain's points
inline constexpr double wall_friction = 0.5;

/// The wall pieces of a path asset: point 0, and every later point of speed 1, starts a smooth open piece;
/// a point that lies on the one before it is skipped.
std::vector<Path> wall_sub_paths(const PathDef& asset);
/// A piece's chain: points along it every length / floor(length / precision) px, its end included. Empty for
/// a piece of no length.
std::vector<Vec2> chain_points(const Path& piece, double precision = chain_precision);

/// Binds an open chain along a smooth path to the body, at the points of `chain_points`, with the walls'
/// friction. A chain holds from one side only, so the same line is bound run backward as well. Nothing for
/// a path of no length.
void scr_create_chain_shape_from_smooth_path(Body& body, const Path& path, double precision);
/// Builds the walls of a path asset on the calling instance: it moves to the room's origin, so that the
/// fixtures' points are room coordinates, takes a fixed body, and gets a chain for each wall piece.
void scr_create_multiple_paths(Instance& caller, Body& body, const PathDef& path);

}  // namespace vexo::games::turn_left
