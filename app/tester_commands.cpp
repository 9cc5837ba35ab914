/*
 * Ties each of four window commands to one action: every row sets either a plan or a panel file.
 */
#include "app/tester_commands.h"

#include "app/window_texts.h"

namespace stripe {

const std::array<TesterCommandRow, 4> kTesterCommands{{
    {WindowCommand::TestTrack2, &kTrack2Plan, nullptr},
    {WindowCommand::TestTracks12, &kTracks12Plan, nullptr},
    {WindowCommand::ShowTracks12File, nullptr, kTrack12FileName},
    {WindowCommand::ShowTrack2File, nullptr, kTrack2FileName},
}};

}  // namespace stripe
