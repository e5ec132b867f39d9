#pragma once
// Skid marks: one chain of nodes per tyre, each node drawing a line to the one before it and fading away.
// A game's node class is a SkidMark with its own look; the car carries the SkidTracks part that chains them.

#include <array>

#include "games/vehicles/common/tyre_car.h"
#include "runtime/world.h"

namespace vexo::games::vehicles {

/// How one game's skid lines look and how fast their nodes fade.
struct SkidLook {
    Color color = colors::black;
    double width = 1;         // px
    double fixed_alpha = -1;  // the line's opacity; -1 to draw at the node's fade counter (at most 1)
    double fade = 0.005;      // fade counter lost per step
    int depth = 0;
};

/// A skid node: no picture of its own, only the line to the node before it in its track.
class SkidMark : public Instance {
public:
    explicit SkidMark(const SkidLook& look) : look_(look) {}

    Ref<SkidMark> previd;  // the previous node of the same track; none starts a track
    double counter = 0;    // fade counter: the slide that made it / 60; the node goes at 0

    void on_create() override { depth = look_.depth; }
    void on_step() override;
    void on_draw(Draw& pen) override;

private:
    const SkidLook& look_;
};

/// The car's four tyre tracks. A node joins the newest node of its track; after an update in which the car
/// made no node at all, every track starts anew.
class SkidTracks final : public Part {
public:
    static constexpr int restart_steps = 2;
    static constexpr double counter_per_slide = 1.0 / 60;  // fade counter per px per step of slide

    explicit SkidTracks(Instance& owner) : Part(owner) {}

    std::array<Ref<SkidMark>, skid_track_count> previd;  // newest node of each track

    /// Makes the nodes that an update asked for, as instances of `Node`.
    template <class Node>
    void lay(const AxleForces& update) {
        for (int i = 0; i < update.node_count; ++i) {
            const SkidNode& n = update.nodes[static_cast<std::size_t>(i)];
            Node& node = owner_.world().template create<Node>(n.at);
            join(node, n);
        }
    }

private:
    void join(SkidMark& node, const SkidNode& made);
    Timer restart{owner_, [this] { previd.fill({}); }};
};

}  // namespace vexo::games::vehicles
