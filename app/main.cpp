// The program: the collection in a desktop window. Exits 0 when the window is closed or the game ends
// itself, and 1 with one line on stderr when the surroundings will not let it run (no display, a missing
// picture or sound, an unknown argument).
//
// Its saves and settings.ini are in the working folder; with --user-folder (as the desktop entry starts it)
// they are in the per-user folder, $XDG_DATA_HOME/vexo or ~/.local/share/vexo, made if it is missing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/collection.h"
#include "assets/shell_common.h"
#include "platform/audio.h"
#include "platform/desktop.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/settings.h"
#include "platform/standins.h"
#include "runtime/world.h"
#include "shell/ads/settings.h"

namespace {

// Chooses the folder from the arguments: none means the working folder, --user-folder alone the
// per-user one, and anything else throws. It runs before the window is made, so a wrong argument
// is reported without one opening.
std::filesystem::path save_folder(int argc, char** argv) {
    using vexo::platform::Failure;
    if (argc == 1) return std::filesystem::current_path();
    // The error below names the argument that does not belong: argv[1] for "x --user-folder",
    // argv[2] for "--user-folder x", which is x both times.
    const bool user = std::strcmp(argv[1], "--user-folder") == 0;
    if (!user || argc > 2)
        throw Failure(std::string("unknown argument '") + argv[user ? 2 : 1] +
                      "' (the only one is --user-folder)");
    // getenv gives null for a variable that is not set, so either argument may be null here.
    std::filesystem::path folder =
        vexo::platform::user_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (folder.empty()) throw Failure("no per-user folder: HOME is not an absolute folder");
    std::error_code error;
    // The result is false for a folder that already exists too, so only error tells a failure.
    // This overload also reports through error instead of throwing a filesystem_error, which main
    // does not catch.
    std::filesystem::create_directories(folder, error);
    if (error) throw Failure("cannot make " + folder.string() + " (" + error.message() + ")");
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vexo;
    // Everything is made inside the block, so a Failure destroys whatever exists, last made first,
    // before the handler prints its line.
    try {
        const std::filesystem::path here = save_folder(argc, argv);
        const platform::Settings settings = platform::load_settings(here, std::cerr);

        platform::Desktop desktop;
        platform::DesktopDevice device(settings);
        platform::HttpClient http;
        const FontDef* font = &assets::shell_common::fnt_marcadore_best;
        platform::AdsStandIn ads(settings.os_type == OsType::android, font, &device);
        platform::ShareSheet share(font, platform::desktop_share_actions(device));
        platform::MessageBoxStandIn message_box(font);
        // The three addresses have different types; the casts give the braced list the single
        // element type that the loop needs.
        for (platform::Overlay* overlay :
             {static_cast<platform::Overlay*>(&ads), static_cast<platform::Overlay*>(&share),
              static_cast<platform::Overlay*>(&message_box)})
            desktop.add_overlay(*overlay);
        const auto sound = platform::AudioOut::open_device();

        // The ports are pointers to the locals above. The world is declared after them and so is
        // destroyed before them; keep that order.
        World world({.seed = std::random_device{}(),
                     .save_directory = here,
                     .ports = {.device = &device,
                               .ads = &ads,
                               .share = &share,
                               .http = &http,
                               .message_box = &message_box,
                               .screen = &desktop}});
        add_collection(world, {.privacy_policy = settings.links.privacy_policy,
                               .other_game_store = settings.links.other_game_store,
                               .collection_store = settings.links.collection_store,
                               .second_share_link = settings.links.second_share_link,
                               .music_credit = settings.links.music_credit,
                               .time_service = settings.time_service,
                               .promo_video = settings.links.promo_video});
        // Set between add_collection and start, so the ids are in place when the first room
        // begins.
        shell::ad_units(world) = {.app_id = settings.ads.app_id,
                                  .banner = settings.ads.banner,
                                  .interstitial = settings.ads.interstitial,
                                  .rewarded = settings.ads.rewarded,
                                  .rewarded_reload = settings.ads.rewarded_reload,
                                  .test_devices = settings.ads.test_devices,
                                  .banner_kind = settings.ads.banner_kind};
        world.start();

        // The hook changes it by reference and it is read after run returns: 0 for a closed window
        // or a quit by the game, 1 for a sound error.
        int status = 0;
        // Carries traffic between the world and the outside. The sound commands the world has
        // queued are applied before the sound is stepped, and then the network and the three
        // overlays are polled with the world at hand.
        desktop.set_step_hook([&](World& w) {
            const auto commands = w.audio().take_commands();
            sound->apply(commands);
            sound->step();
            http.poll(w);
            ads.poll(w);
            share.poll(w);
            message_box.poll(w);
            // Only this test sets status, so a quit in the same step as a sound error still exits
            // with 1.
            if (sound->error()) status = 1, desktop.close();
            if (device.quit_requested()) desktop.close();
        });
        desktop.run(world);
        return status;
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "vexo: %s\n", failure.what());
        return 1;
    }
}
