/*
 * Holds the keyboard, message, file and accessibility scenarios of the two programs' windows as
 * one table, and runs them. The table is built once, on the first request, and can be handed out
 * whole or narrowed to one program. The runner takes one row and a driver for a window: it lays
 * out the files, brings the window to its starting state, marks how many reports and messages
 * exist, plays the input, then compares what came after those marks with the row. Expected
 * messages carry placeholders for paths and system reasons, which are filled in just before the
 * comparison.
 */
#include "tests/ui/window_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "app/window_tables.h"
#include "core/path_text.h"
#include "tests/fakes/preset_reports.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"

namespace stripe::testing {
namespace {

constexpr Stroke kEnter{Key::kEnter};
constexpr Stroke kEscape{Key::kEscape};
constexpr Stroke kSpace{Key::kSpace};
constexpr Stroke kTab{Key::kTab};
// The flags after the key are positional: the second value holds Shift, the third holds Alt.
// kAltDown therefore has to spell out false for Shift before it can set Alt.
constexpr Stroke kShiftTab{Key::kTab, true};
constexpr Stroke kUp{Key::kUp};
constexpr Stroke kDown{Key::kDown};
constexpr Stroke kAltDown{Key::kDown, false, true};
constexpr Stroke kF4{Key::kF4};

// The same card twice: as a US layout types it, then as the Brazilian layout delivers the same
// keys, with ';' arriving as 'ç' and '?' as ':'. It fits the keys as loaded from the file. Once
// they are adapted, the preview labels its first line "esperado" instead of "layout US", so those
// scenarios spell out their own text.
constexpr const char* kTrack2OnAbnt =
    "Trilha 2\n  layout US: ;222222222222222222222222222?⏎\n"
    "  recebido:  ç222222222222222222222222222:⏎";

Stroke Alt(Key key) {
  return {key, false, true};
}

// The configurator's keyboard order: the key boxes row by row, track 1 first, then the
// switches, then "&Programar".
std::vector<std::string> ConfiguratorTabOrder() {
  // Gives 29 names: eight slots of three key boxes, four switches and the button. The Tab scenario
  // takes both its number of key presses and its expected trail from this list, so a control added
  // to the walk needs adding here only.
  std::vector<std::string> order;
  // Slot 7 is track 1's error string, so it comes before track 2's slots 4, 5 and 6, and slot 8
  // closes track 2. In plain numeric order the walk would expect Ccode41 after Ccode33 instead of
  // Ccode71.
  for (const int slot : {1, 2, 3, 7, 4, 5, 6, 8}) {
    for (int position = 1; position <= 3; ++position) {
      // The digits are the slot and then the position: slot 7, position 2 gives "Ccode72".
      order.push_back("Ccode" + std::to_string(slot) + std::to_string(position));
    }
  }
  for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Button1"}) {
    order.push_back(name);
  }
  return order;
}

// Tab from the first stop around to it again.
std::vector<Stroke> TabsAround(std::size_t stops) {
  // One Tab for each stop. With 29 stops, the 29th Tab lands on the starting control again, which
  // also shows that the walk wraps around.
  return std::vector<Stroke>(stops, kTab);
}
// Turns a tab order into the trail seen when starting on its first stop. The trail records the
// focus after each key, so the start comes last: {a, b, c} becomes {b, c, a}. The order must not
// be empty, since the rotation steps one past its beginning.
std::vector<std::string> TrailAround(std::vector<std::string> order) {
  std::rotate(order.begin(), order.begin() + 1, order.end());
  return order;
}

constexpr const char* kProgrammed = "Programação OK";
// A value different from the file's makes an unwanted load visible: a scenario in which nothing
// should happen expects this text to be still there.
constexpr const char* kPicked = "A";  // Ccode11 before the keys; the file has "%" there
// The memo before a test has been started. The Escape scenarios on the test buttons compare
// against it to show that no run began.
constexpr const char* kInitialMemo =
    "\n\n\nTeste do Leitor Magnético USB Trilha 2 / Trilha 1 e 2\n\n"
    "Para iniciar o teste, click nos botões abaixo";
// Ends with a line break, so the card lines of a run can be appended directly, as the scenarios
// with swipes do.
constexpr const char* kTrack2Armed = "Programando Trilha 2...\nProgramação OK\nPasse o Cartão...\n";
constexpr const char* kTracks12Armed =
    "Programando Trilha 1 e 2...\nProgramação OK\nPasse o Cartão...\n";
// The test cards' tracks as the reader types them.
const std::string kCard2 = ";" + std::string(27, '2') + "?";
// Track 1 is framed by '%' and '?', track 2 by ';' and '?'. The line end is left out of both
// cards, because the runner adds it to each swipe.
const std::string kCard1 = "%" + std::string(66, '1') + "?";
// Both programs are held to the same wording for this case and the next one.
constexpr const char* kNotFound = "Dispositivo Não Encontrado";
constexpr const char* kInUse = "O leitor está sendo programado por outro programa.";

// Each line of a test run followed by its verdict.
std::string Judged(const std::vector<std::pair<std::string, const char*>>& cards) {
  // A null verdict means that the line gets none of its own. On a run over both tracks, the
  // verdict follows the track 2 line: {"%1?", nullptr} and then {kCard2, "FALHOU"} give the two
  // card lines followed by a single "FALHOU".
  std::string text;
  for (const auto& [line, verdict] : cards) {
    text += line + "\n";
    if (verdict) text += std::string(verdict) + "\n";
  }
  return text;
}

// The worked example's nine reports, as the reader receives them.
std::vector<Report> WorkedExampleReportList();

// The worked example's reports with track 2's start on the key that types ';' on ABNT2: the
// '/' key, usage 0x38.
std::vector<Report> WorkedExampleAdaptedToAbntReports() {
  // Starts from the unadapted reports so that the one replaced below is the only difference. The
  // rest must still be written byte for byte.
  std::vector<Report> reports = WorkedExampleReportList();
  // Index 3 is the fourth report. Using at() makes a list that is too short throw rather than be
  // written past its end.
  reports.at(3) = {0, 4, 0, 0x38, 0, 0, 0, 0};
  return reports;
}

std::vector<Report> WorkedExampleReportList() {
  // One run of bytes, cut below into reports of eight. Its length has to be a multiple of eight,
  // or the last slice would reach past the end. Nine reports make 72 bytes, so the slices start at
  // 0, 8 and so on up to 64.
  const std::string bytes = WorkedExampleReports(8);
  std::vector<Report> reports;
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    reports.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
  }
  return reports;
}

// Each row is plain data for the runner. The designated fields must keep the order in which
// WindowScenario declares them, or the row does not compile. A field left out is not always a
// field unchecked: messages, errors, the closed state and the number of reports are compared for
// every row that gets that far, while texts, ticks, names and focus are looked at only when given.
// NoReader, ReaderHeld and ReaderRefused are not acted on by the runner, so the reader behind the
// kit has to be set up to match them.
std::vector<WindowScenario> MakeScenarios() {
  using P = Program;
  // Kept in a variable because the Tab scenario needs it twice, for the number of keys and for the
  // trail, and the two must agree.
  const auto configurator = ConfiguratorTabOrder();
  return {
      // The configurator: the focused button is the default one; elsewhere Enter and Escape
      // do nothing, least of all load or save the settings file.
      {.Name = "Enter_on_Programar_programs",
       .Window = P::kConfigurator,
       .Focus = "Button1",
       .Keys = {kEnter},
       .FocusAfter = "Button1",
       .Reports = 9,
       .Messages = {kProgrammed}},
      {.Name = "Space_on_Programar_programs",
       .Window = P::kConfigurator,
       .Focus = "Button1",
       .Keys = {kSpace},
       .Reports = 9,
       .Messages = {kProgrammed}},
      {.Name = "Escape_on_Programar_does_nothing",
       .Window = P::kConfigurator,
       .Focus = "Button1",
       .Keys = {kEscape},
       .FocusAfter = "Button1",
       .Texts = {{"Ccode11", kPicked}}},
      {.Name = "Enter_in_a_key_box_does_nothing",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kEnter},
       .FocusAfter = "Ccode11",
       .Texts = {{"Ccode11", kPicked}},
       .ListOpen = false},
      {.Name = "Escape_in_a_key_box_does_nothing",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kEscape},
       .FocusAfter = "Ccode11",
       .Texts = {{"Ccode11", kPicked}},
       .ListOpen = false},
      {.Name = "Enter_on_a_switch_does_nothing",
       .Window = P::kConfigurator,
       .Focus = "CheckBox1",
       .Keys = {kEnter},
       .FocusAfter = "CheckBox1",
       .Texts = {{"Ccode11", kPicked}},
       .Ticks = {{"CheckBox1", false}}},
      {.Name = "Escape_on_a_switch_does_nothing",
       .Window = P::kConfigurator,
       .Focus = "CheckBox3",
       .Keys = {kEscape},
       .Texts = {{"Ccode11", kPicked}},
       .Ticks = {{"CheckBox3", false}}},
      {.Name = "Enter_on_a_CTRL_box_does_nothing",
       .Window = P::kConfigurator,
       .Focus = "ctrl11",
       .Keys = {kEnter},
       .Texts = {{"Ccode11", kPicked}},
       .Ticks = {{"ctrl11", false}}},
      {.Name = "Space_ticks_a_switch",
       .Window = P::kConfigurator,
       .Focus = "CheckBox2",
       .Keys = {kSpace},
       .FocusAfter = "CheckBox2",
       .Ticks = {{"CheckBox2", true}, {"CheckBox1", false}}},
      {.Name = "Space_twice_clears_a_CTRL_box_again",
       .Window = P::kConfigurator,
       .Focus = "ctrl73",
       .Keys = {kSpace, kSpace},
       .FocusTrail = {"ctrl73", "ctrl73"},
       .Ticks = {{"ctrl73", false}}},
      {.Name = "Space_ticks_a_CTRL_box",
       .Window = P::kConfigurator,
       .Focus = "ctrl73",
       .Keys = {kSpace},
       .Ticks = {{"ctrl73", true}}},
      {.Name = "Tab_walks_the_key_boxes_then_switches_then_the_button",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = TabsAround(configurator.size()),
       .FocusTrail = TrailAround(configurator)},
      {.Name = "Shift_Tab_walks_back",
       .Window = P::kConfigurator,
       .Focus = "Ccode41",
       .Keys = {kShiftTab, kShiftTab, kShiftTab},
       .FocusTrail = {"Ccode73", "Ccode72", "Ccode71"}},
      {.Name = "Shift_Tab_from_the_first_key_box_reaches_the_button",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kShiftTab},
       .FocusTrail = {"Button1"}},
      {.Name = "Alt_P_programs",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kP)},
       .Reports = 9,
       .Messages = {kProgrammed}},
      {.Name = "Alt_A_B_opens_the_settings_file",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}},
       .Texts = {{"Ccode11", "%"}, {"Ccode71", "E"}},
       .Ticks = {{"ctrl71", true}, {"CheckBox3", true}}},
      {.Name = "Alt_A_S_saves_the_settings_file",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kS}},
       .Texts = {{"Ccode11", kPicked}},
       .Saved = true},
      {.Name = "Alt_A_R_ends_the_program",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kR}},
       .Closed = true},
      // The preview, over the worked example (track 2 framed by ';' and '?' Enter) on the
      // Brazilian layout, then as the user goes on.
      {.Name = "Alt_E_P_shows_what_the_application_receives",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}},
       .Texts = {{"LayoutBox", "br (este computador)"},
                 {"CardBox", "Trilha 2"},
                 {"ReceivedText", kTrack2OnAbnt},
                 {"AdviceLabel", "Neste layout, ';' chega como 'ç'; '?' chega como ':'"}},
       .PreviewShown = true},
      {.Name = "The_preview_follows_the_key_boxes",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}},
       .PicksAfter = {{"Ccode41", "%"}},
       .Texts = {{"AdviceLabel", "Neste layout, '?' chega como ':'"}},
       .PreviewShown = true},
      {.Name = "Down_in_the_preview_chooses_the_next_layout",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, kDown},
       .Texts = {{"LayoutBox", "us"},
                 {"ReceivedText",
                  "Trilha 2\n  layout US: ;222222222222222222222222222?⏎\n"
                  "  recebido:  ;222222222222222222222222222?⏎"},
                 {"AdviceLabel", ""}},
       .PreviewShown = true},
      // "&Ajustar ao layout": the worked example's start and end on the Brazilian layout. The
      // start gets the '/' key; the '?' of the ends has no key of the reader's there.
      {.Name = "Alt_A_in_the_preview_adapts_the_key_boxes_to_its_layout",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, Alt(Key::kA)},
       .Texts = {{"Ccode41", "/"},
                 {"Ccode61", "?"},
                 {"Ccode62", "RETURN"},
                 {"ReceivedText",
                  "Trilha 2\n  esperado:  ;222222222222222222222222222?⏎\n"
                  "  recebido:  ;222222222222222222222222222:⏎"},
                 {"AdviceLabel",
                  "Ajustado ao layout br: Trilha 2, Início. Não ajustado: Trilha 1, Finalizador: "
                  "'?' não pode ser digitado neste layout com as teclas do leitor; Trilha 2, "
                  "Finalizador: '?' não pode ser digitado neste layout com as teclas do leitor"}},
       .PreviewShown = true},
      {.Name = "Tab_reaches_the_adapting_button_after_the_card_and_Space_presses_it",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, kTab, kTab, kSpace},
       .FocusAfter = "AdaptButton",
       .Texts = {{"Ccode41", "/"}},
       .PreviewShown = true},
      {.Name = "Enter_on_the_adapting_button_presses_it_and_the_preview_stays",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, kTab, kTab, kEnter},
       .FocusAfter = "AdaptButton",
       .Texts = {{"Ccode41", "/"}},
       .PreviewShown = true},
      {.Name = "Adapted_key_boxes_are_programmed_as_they_show",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, Alt(Key::kA)},
       .Clicks = {"Button1"},
       .Reports = 9,
       .ReportsWritten = WorkedExampleAdaptedToAbntReports(),
       .Messages = {"Programação OK"},
       .PreviewShown = true},
      {.Name = "The_preview_names_its_controls_for_screen_readers",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}},
       .Names = {{"LayoutBox", "Layout do teclado"},
                 {"CardBox", "Cartão de teste"},
                 {"AdaptButton", "Ajustar ao layout"},
                 {"ReceivedText", "O aplicativo recebe"},
                 {"CloseButton", "Fechar"}},
       .EveryControlNamed = true,
       .PreviewShown = true},
      {.Name = "Escape_closes_the_preview",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, kEscape},
       .PreviewShown = false},
      {.Name = "Enter_closes_the_preview",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}, Alt(Key::kE), {Key::kP}, kEnter},
       .PreviewShown = false},
      {.Name = "Escape_leaves_the_menu_without_a_command",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), kEscape, kEscape},
       .Texts = {{"Ccode11", kPicked}}},
      {.Name = "Alt_Down_opens_a_key_box_list",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kAltDown},
       .Texts = {{"Ccode11", kPicked}},
       .ListOpen = true},
      {.Name = "F4_opens_a_key_box_list",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kF4},
       .Texts = {{"Ccode11", kPicked}},
       .ListOpen = true},
      {.Name = "Escape_closes_the_list_and_keeps_the_name",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kF4, kEscape},
       .FocusAfter = "Ccode11",
       .Texts = {{"Ccode11", kPicked}},
       .ListOpen = false},
      {.Name = "Enter_closes_the_list_with_the_highlighted_name",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kAltDown, kDown, kEnter},
       .FocusAfter = "Ccode11",
       .Texts = {{"Ccode11", "B"}},
       .ListOpen = false},
      {.Name = "Arrows_step_through_the_names_of_a_closed_box",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {kDown, kDown, kUp},
       .Texts = {{"Ccode11", "B"}},
       .ListOpen = false},
      {.Name = "Down_in_an_empty_box_gives_the_first_name",
       .Window = P::kConfigurator,
       .Focus = "Ccode12",
       .Keys = {kDown},
       .Texts = {{"Ccode12", "a"}},
       .ListOpen = false},

      // The configurator's commands and their files.
      {.Name = "Programar_without_a_reader_says_so_only",
       .Window = P::kConfigurator,
       .NoReader = true,
       .Clicks = {"Button1"},
       .Messages = {kNotFound}},
      {.Name = "Programar_on_a_reader_another_program_is_programming_sends_nothing",
       .Window = P::kConfigurator,
       .ReaderHeld = true,
       .Clicks = {"Button1"},
       .Messages = {kInUse}},
      {.Name = "Programar_on_a_reader_this_user_may_not_open_says_so",
       .Window = P::kConfigurator,
       .ReaderRefused = true,
       .Clicks = {"Button1"},
       .Messages = {"O leitor está conectado, mas este usuário não tem permissão para usá-lo "
                    "(Permission denied)."}},
      {.Name = "Programar_sends_the_loaded_file_byte_for_byte",
       .Window = P::kConfigurator,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}},
       .Clicks = {"Button1"},
       .ReportsWritten = WorkedExampleReportList(),
       .Messages = {kProgrammed}},
      {.Name = "Abrir_without_the_file_says_where_it_looked",
       .Window = P::kConfigurator,
       .NoSettingsFile = true,
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}},
       .Messages = {"Arquivo: {tarjex.ini} não encontrado."},
       .Texts = {{"Ccode11", kPicked}}},
      {.Name = "Abrir_a_file_with_a_bad_entry_changes_nothing",
       .Window = P::kConfigurator,
       .Files = {{"tarjex.ini", BadModifierFile()}},
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}},
       .Errors = {"Invalid variant type conversion."},
       .Texts = {{"Ccode11", kPicked}, {"Ccode71", ""}},
       .Ticks = {{"ctrl71", false}, {"CheckBox1", false}}},
      {.Name = "Abrir_a_folder_in_the_files_place_says_it_cannot_be_read_and_changes_nothing",
       .Window = P::kConfigurator,
       .Files = {{"tarjex.ini", "", true}},
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}},
       .Errors = {"Arquivo: {tarjex.ini} não pôde ser lido: {reason}"},
       .Texts = {{"Ccode11", kPicked}}},
      // Read as the defaults, as the form has always read it, and said: it is most likely not
      // the file that was meant, and "&Programar" would send those defaults.
      {.Name = "Abrir_a_file_of_no_settings_shows_every_key_as_0_and_says_so",
       .Window = P::kConfigurator,
       .Files = {{"tarjex.ini", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)}},
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kB}},
       .Messages = {"Arquivo: {tarjex.ini} não contém configurações (nenhuma das seções [1] a "
                    "[9])."},
       .Texts = {{"Ccode11", "0"}, {"Ccode83", "0"}},
       .Ticks = {{"ctrl11", false}, {"CheckBox1", false}}},
      {.Name = "Salvar_where_it_cannot_write_says_so",
       .Window = P::kConfigurator,
       .Files = {{"tarjex.ini", "", true}},
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kS}},
       .Errors = {"Unable to write to {tarjex.ini}."}},
      {.Name = "Salvar_without_a_file_writes_a_new_one",
       .Window = P::kConfigurator,
       .NoSettingsFile = true,
       .Picks = {{"Ccode11", "%"}, {"Ccode71", "E"}},
       .Focus = "Ccode11",
       .Keys = {Alt(Key::kA), {Key::kS}},
       .Saved = true},

      // What a screen reader says of each box: its track, its part and which keystroke.
      {.Name = "A_screen_reader_tells_the_configurators_boxes_apart",
       .Window = P::kConfigurator,
       .Names = {{"Ccode11", "Trilha 1, Início, código 1"},
                 {"ctrl11", "Trilha 1, Início, CTRL do código 1"},
                 {"Ccode53", "Trilha 2, Separador, código 3"},
                 {"ctrl62", "Trilha 2, Finalizador, CTRL do código 2"},
                 {"Ccode72", "Trilha 1, String de erro, código 2"},
                 {"ctrl83", "Trilha 2, String de erro, CTRL do código 3"},
                 {"CheckBox2", "Habilitar String de erro Trilha 1"},
                 {"Button1", "Programar"}},
       .EveryControlNamed = true},

      // The tester's runs and its covered panel.
      {.Name = "A_screen_reader_tells_the_testers_boxes_apart",
       .Window = P::kTester,
       .Names = {{"Memo1", "Leitura do cartão"},
                 {"ctrl41", "Trilha 2, Início, CTRL do código 1"},
                 {"shift41", "Trilha 2, Início, SHIFT do código 1"},
                 {"code43", "Trilha 2, Início, código 3"},
                 {"code71", "Trilha 1, String de erro, código 1"},
                 {"Button5", "Trilha 1 e 2"}},
       .EveryControlNamed = true},
      {.Name = "Trilha_2_programs_its_preset_and_asks_for_the_card",
       .Window = P::kTester,
       .Clicks = {"Button1"},
       .FocusAfter = "Memo1",
       .ReportsWritten = kTrack2Reports,
       .Texts = {{"Memo1", kTrack2Armed}}},
      {.Name = "Trilha_1_e_2_programs_its_preset_and_asks_for_the_card",
       .Window = P::kTester,
       .Clicks = {"Button5"},
       .FocusAfter = "Memo1",
       .ReportsWritten = kTracks12Reports,
       .Texts = {{"Memo1", kTracks12Armed}}},
      {.Name = "Four_good_track_2_cards_end_the_test",
       .Window = P::kTester,
       .ClickedBefore = {"Button1"},
       .Swipes = {kCard2, kCard2, kCard2, kCard2},
       .Texts = {{"Memo1",
                  kTrack2Armed +
                      Judged({{kCard2, "OK"}, {kCard2, "OK"}, {kCard2, "OK"}, {kCard2, "OK"}}) +
                      "Fim do Teste"}}},
      {.Name = "A_bad_track_1_fails_its_card_and_the_next_is_judged_afresh",
       .Window = P::kTester,
       .ClickedBefore = {"Button5"},
       .Swipes = {"%1?", kCard2, kCard1, kCard2},
       .Texts = {{"Memo1", kTracks12Armed + Judged({{"%1?", nullptr},
                                                    {kCard2, "FALHOU"},
                                                    {kCard1, nullptr},
                                                    {kCard2, "OK"}})}}},
      {.Name = "Trilha_2_without_a_reader_leaves_the_progress_line",
       .Window = P::kTester,
       .NoReader = true,
       .Clicks = {"Button1"},
       .Messages = {kNotFound},
       .Texts = {{"Memo1", "Programando Trilha 2...\n"}}},
      {.Name = "Trilha_2_on_a_reader_another_program_is_programming_sends_nothing",
       .Window = P::kTester,
       .ReaderHeld = true,
       .Clicks = {"Button1"},
       .Messages = {kInUse},
       .Texts = {{"Memo1", "Programando Trilha 2...\n"}}},
      {.Name = "Trilha_12_shows_its_file_in_the_panel",
       .Window = P::kTester,
       .Files = {{"tarjex12.ini", WorkedExamplePanelFile()}},
       // The panel never reaches the reader: the test then programs its preset unchanged.
       .Clicks = {"Button2", "Button5"},
       .ReportsWritten = kTracks12Reports,
       .Texts = {{"code11", "%"}, {"code71", "E"}, {"code12", ""}, {"code21", "BACKSPACE"}},
       .Ticks = {{"shift11", true},
                 {"ctrl11", false},
                 {"ctrl71", true},
                 {"shift71", true},
                 {"CheckBox1", true},
                 {"CheckBox2", false},
                 {"CheckBox3", true}}},
      {.Name = "Tab_reaches_the_panel_before_the_test_group",
       .Window = P::kTester,
       .ClickedBefore = {"Button1"},
       .Focus = "code83",
       .Keys = std::vector<Stroke>(10, kTab),
       .FocusTrail = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "Memo1", "Button1",
                      "Button5", "Button2", "Button4", "ctrl11"},
       .Texts = {{"Memo1", kTrack2Armed}}},
      {.Name = "Tab_in_the_memo_moves_on_and_types_nothing",
       .Window = P::kTester,
       .ClickedBefore = {"Button1"},
       .Focus = "Memo1",
       .Keys = {kTab},
       .FocusTrail = {"Button1"},
       .Texts = {{"Memo1", kTrack2Armed}}},
      {.Name = "Trilha_2_vurt_without_its_file_says_so",
       .Window = P::kTester,
       .Clicks = {"Button4"},
       .Messages = {"Arquivo: {tarjex2.ini} não encontrado."}},
      {.Name = "A_panel_file_that_cannot_be_read_says_so_and_leaves_the_panel",
       .Window = P::kTester,
       .Files = {{"tarjex2.ini", "", true}},
       .Clicks = {"Button4"},
       .Errors = {"Arquivo: {tarjex2.ini} não pôde ser lido: {reason}"},
       .Texts = {{"code11", "0"}},
       .Ticks = {{"shift11", false}, {"CheckBox1", false}}},
      {.Name = "A_panel_file_with_a_bad_entry_leaves_the_panel_as_it_was",
       .Window = P::kTester,
       .Files = {{"tarjex2.ini", BadModifierFile()}},
       .Clicks = {"Button4"},
       .Errors = {"Could not convert variant of type (String) into type (Boolean)."},
       .Texts = {{"code11", "0"}},
       .Ticks = {{"shift11", false}, {"CheckBox1", false}}},

      // The tester: its buttons as above; the reader's Enter belongs to the memo.
      {.Name = "Enter_on_Trilha_2_starts_the_test",
       .Window = P::kTester,
       .Focus = "Button1",
       .Keys = {kEnter},
       .FocusAfter = "Memo1",
       .Reports = 9,
       .Texts = {{"Memo1", kTrack2Armed}}},
      {.Name = "Space_on_Trilha_1_e_2_starts_the_test",
       .Window = P::kTester,
       .Focus = "Button5",
       .Keys = {kSpace},
       .FocusAfter = "Memo1",
       .Reports = 9,
       .Texts = {{"Memo1", "Programando Trilha 1 e 2...\nProgramação OK\nPasse o Cartão...\n"}}},
      {.Name = "Escape_on_Trilha_2_does_nothing",
       .Window = P::kTester,
       .Focus = "Button1",
       .Keys = {kEscape},
       .FocusAfter = "Button1",
       .Texts = {{"Memo1", kInitialMemo}}},
      {.Name = "Escape_on_Trilha_1_e_2_does_nothing",
       .Window = P::kTester,
       .Focus = "Button5",
       .Keys = {kEscape},
       .FocusAfter = "Button5",
       .Texts = {{"Memo1", kInitialMemo}}},
      {.Name = "The_readers_Enter_ends_a_line_in_the_memo",
       .Window = P::kTester,
       .ClickedBefore = {"Button1"},
       .Focus = "Memo1",
       .Keys = {{Key::kSemicolon}, {Key::k2}, {Key::kSlash, true}, kEnter},
       .FocusAfter = "Memo1",
       .Texts = {{"Memo1", std::string(kTrack2Armed) + ";2?\nFALHOU\n"}}},
      {.Name = "Escape_in_the_memo_does_nothing",
       .Window = P::kTester,
       .ClickedBefore = {"Button1"},
       .Focus = "Memo1",
       .Keys = {kEscape},
       .FocusAfter = "Memo1",
       .Texts = {{"Memo1", kTrack2Armed}}},
      {.Name = "Enter_on_Trilha_2_vurt_reads_its_file",
       .Window = P::kTester,
       .Focus = "Button4",
       .Keys = {kEnter},
       .Messages = {"Arquivo: {tarjex2.ini} não encontrado."}},
      {.Name = "Tab_goes_on_from_the_test_buttons_to_the_panel",
       .Window = P::kTester,
       .Focus = "Button1",
       .Keys = {kTab, kTab, kTab, kTab},
       .FocusTrail = {"Button5", "Button2", "Button4", "ctrl11"}},
      {.Name = "Shift_Tab_passes_the_disabled_memo",
       .Window = P::kTester,
       .Focus = "Button1",
       .Keys = {kShiftTab},
       .FocusTrail = {"CheckBox4"}},
      {.Name = "A_code_box_takes_two_typed_characters",
       .Window = P::kTester,
       .Focus = "shift11",
       .Keys = {kTab, {Key::kX}, {Key::kS}, {Key::kP}},
       .FocusAfter = "code11",
       .Texts = {{"code11", "xs"}}},
  };
}

// "{name}" in a message, for the file of that name beside the program.
std::string WithPaths(std::string text, const std::filesystem::path& folder) {
  // Only the first pair of braces is filled in. In "Arquivo: {tarjex.ini} não pôde ser lido:
  // {reason}" the file becomes a full path and "{reason}" is left for WithReasons, so a message
  // with a reason must name its file first.
  const auto open = text.find('{');
  // When there is no '{', the search starts at npos and finds nothing either, so a text without
  // placeholders falls through to the early return unchanged.
  const auto close = text.find('}', open);
  if (open == std::string::npos || close == std::string::npos) return text;
  const std::string file = text.substr(open + 1, close - open - 1);
  // The name is taken without its braces, but the replacement covers them. In "Arquivo:
  // {tarjex.ini}" the braces stand at 9 and 20: the name is the 10 characters between them, and 12
  // characters are replaced.
  return text.replace(open, close - open + 1, PathText(folder / file));
}

// What the window showed, with each expected "{reason}" (the system's own words, which differ
// between systems and languages) taken as the reason it shows, when there is one.
std::vector<std::string> WithReasons(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& shown) {
  constexpr std::string_view kReason = "{reason}";
  std::vector<std::string> taken = expected;
  // Stops at the shorter list, so a missing or surplus message is not smoothed over: the lists
  // still differ in length when the caller compares them.
  for (std::size_t i = 0; i < taken.size() && i < shown.size(); ++i) {
    // The placeholder counts only at the very end of a message. Anywhere else it stays as literal
    // text and the comparison fails.
    if (!taken[i].ends_with(kReason)) continue;
    const std::string before = taken[i].substr(0, taken[i].size() - kReason.size());
    // The fixed part must match exactly and something must follow it. A message that stops where
    // the reason should begin keeps its "{reason}" on the expected side, and so fails.
    if (shown[i].starts_with(before) && shown[i].size() > before.size()) taken[i] = shown[i];
  }
  return taken;
}

}  // namespace

const std::vector<WindowScenario>& WindowScenarios() {
  // Built on the first call and kept until the program ends, so the returned reference and
  // pointers into the table stay valid. The rows copy kCard1 and kCard2, so the first call has to
  // come after those strings are constructed.
  static const std::vector<WindowScenario> scenarios = MakeScenarios();
  return scenarios;
}

// Returns copies in the order of the table, so the caller's list does not depend on the table's
// own storage.
std::vector<WindowScenario> WindowScenariosOf(Program program) {
  std::vector<WindowScenario> chosen;
  for (const WindowScenario& scenario : WindowScenarios()) {
    if (scenario.Window == program) chosen.push_back(scenario);
  }
  return chosen;
}

namespace {

// The keys the reader presses for a character of a card, as a US keyboard has them.
Stroke ReaderStroke(char character) {
  // Only the characters used by the table's cards are known here. A card with a new character
  // needs a case of its own, with the Shift state a US keyboard uses for it: '%' is Shift+5 and
  // '?' is Shift+/.
  switch (character) {
    case ';':
      return {Key::kSemicolon};
    case '?':
      return {Key::kSlash, true};
    case '%':
      return {Key::k5, true};
    case '1':
      return {Key::k1};
    case '2':
      return {Key::k2};
    case '\r':
      return {Key::kEnter};
    default:
      // Records a failure without leaving the function. The fatal assertions of GoogleTest cannot
      // be used here, as they need a function returning void, so a harmless stroke is returned and
      // the scenario goes on, already failed.
      ADD_FAILURE() << "the table's cards type no '" << character << "'";
      return {Key::kSpace};
  }
}

}  // namespace

// Runs one scenario from setup to checks on a kit whose window is already there. The order
// matters: files first, then the starting picks and clicks, then the marks for reports and
// messages, then the input, and the checks last. Most checks are non-fatal, so one run reports
// every mismatch it reaches; a wrong starting focus or a closed window ends it early.
void RunWindowScenario(const WindowScenario& s, KitDriver& kit) {
  const auto settingsFile = kit.Folder() / "tarjex.ini";
  // The text tarjex.ini holds before the input, or nothing when no such file is there or a folder
  // has its name. The last check uses it to decide whether the program has saved.
  std::optional<std::string> settingsBefore;
  // The configurator finds the worked example in its folder unless the scenario says otherwise.
  // The tester gets only the files its scenario lists.
  if (s.Window == Program::kConfigurator && !s.NoSettingsFile) {
    settingsBefore = WorkedExampleFile();
  }
  for (const FileAt& file : s.Files) {
    // An entry for tarjex.ini takes the place of the worked example. For a folder the value then
    // stays empty, which keeps the step below from writing a file over it.
    if (file.Name == "tarjex.ini") settingsBefore.reset();
    // A folder under a file's name makes both reading and writing that file fail, which is how the
    // error scenarios come about. Its content field is not used.
    if (file.Folder) {
      std::filesystem::create_directory(kit.Folder() / file.Name);
      continue;
    }
    WriteFile(kit.Folder() / file.Name, file.Content);
    if (file.Name == "tarjex.ini") settingsBefore = file.Content;
  }
  if (s.Window == Program::kConfigurator) {
    // Writes the worked example only where the loop above has not already put a file. A tarjex.ini
    // listed by the scenario exists by now and is left alone.
    if (settingsBefore && !std::filesystem::exists(settingsFile)) {
      WriteFile(settingsFile, *settingsBefore);
    }
    // Gives every configurator scenario the same visible starting value, and one that differs from
    // the worked example, so that saving changes the file and loading changes the box.
    kit.Pick("Ccode11", kPicked);
  }
  // Comes after the common pick so that a scenario can override it:
  // "Salvar_without_a_file_writes_a_new_one" puts "%" in Ccode11 in place of "A".
  for (const KeyPick& pick : s.Picks) kit.Pick(pick.KeyBox, pick.Name);
  // Clicks made before the marks below are preparation. A tester scenario that first clicks
  // Button1 has nine reports written by then, and they do not count as written by its keys or
  // swipes.
  for (const std::string& button : s.ClickedBefore) kit.Click(button);
  // Used below as an index into the host's list: with nine reports already there, the comparison
  // begins with the tenth.
  const std::size_t reportsBefore = kit.Host().WrittenReports().size();
  const std::size_t messagesBefore = kit.Notifier().Messages().size();
  // With no focus named, the window keeps the focus it has at this point.
  if (!s.Focus.empty()) {
    kit.Focus(s.Focus);
    // Fatal on purpose: keys sent to the wrong control would only produce misleading failures
    // further down.
    ASSERT_EQ(kit.Focused(), s.Focus) << "the focus before the keys";
  }

  // The trail holds the focused control after each key. The steps after it run in a fixed order of
  // clicks, later picks and swipes, so a row can adapt the boxes by keyboard and then click
  // "Button1" to program them.
  const std::vector<std::string> trail = kit.Press(s.Keys);
  for (const std::string& button : s.Clicks) kit.Click(button);
  for (const KeyPick& pick : s.PicksAfter) kit.Pick(pick.KeyBox, pick.Name);
  for (const std::string& line : s.Swipes) {
    std::vector<Stroke> card;
    // The carriage return becomes the Enter that ends the line, so "%1?" is typed as Shift+5, 1,
    // Shift+/ and Enter. Whatever control has the focus receives the strokes, which is why the
    // swipe scenarios start a test first.
    for (const char character : line + '\r') card.push_back(ReaderStroke(character));
    // The trail of these strokes is dropped; FocusTrail describes the scenario's Keys alone.
    kit.Press(card);
  }

  if (!s.FocusTrail.empty()) {
    EXPECT_EQ(trail, s.FocusTrail);
  }
  // Checked for every scenario, so a window that ends unexpectedly fails even where the row says
  // nothing about closing.
  EXPECT_EQ(kit.Closed(), s.Closed);
  // The checks below question the window's controls, which are gone once it has closed. A row with
  // Closed set gets no further, so expectations about reports, messages, texts or the saved file
  // have no effect there.
  if (s.Closed) return;
  if (!s.FocusAfter.empty()) {
    EXPECT_EQ(kit.Focused(), s.FocusAfter);
  }
  const auto& written = kit.Host().WrittenReports();
  // Copies only what was written after the mark, leaving out the reports of the preparing clicks.
  const std::vector<Report> reports(written.begin() + static_cast<std::ptrdiff_t>(reportsBefore),
                                    written.end());
  // Full contents win over the bare count: when ReportsWritten is given, Reports is not looked at.
  // An empty ReportsWritten does not mean that nothing may be sent; that is expressed by the
  // count.
  if (!s.ReportsWritten.empty()) {
    EXPECT_EQ(reports, s.ReportsWritten);
  } else {
    EXPECT_EQ(reports.size(), s.Reports) << "reports written";
  }
  std::vector<std::string> messages;
  const auto& shown = kit.Notifier().Messages();
  // Messages from the preparing clicks are cut off by the mark taken before the input.
  messages.assign(shown.begin() + static_cast<std::ptrdiff_t>(messagesBefore), shown.end());
  std::vector<std::string> expectedMessages;
  for (const std::string& message : s.Messages) {
    expectedMessages.push_back(WithPaths(message, kit.Folder()));
  }
  // Compares number, order and wording. The paths have to be filled in first, because WithReasons
  // matches everything before the reason against the text really shown.
  EXPECT_EQ(messages, WithReasons(expectedMessages, messages));
  std::vector<std::string> expectedErrors;
  for (const std::string& error : s.Errors)
    expectedErrors.push_back(WithPaths(error, kit.Folder()));
  // Errors have no starting mark, unlike messages, so one raised during the preparation is
  // compared as well.
  const std::vector<std::string> errors = kit.Notifier().Errors();
  EXPECT_EQ(errors, WithReasons(expectedErrors, errors));
  for (const ControlText& text : s.Texts) {
    EXPECT_EQ(kit.Text(text.Control), text.Text) << text.Control;
  }
  for (const ControlTick& tick : s.Ticks) {
    EXPECT_EQ(kit.Ticked(tick.Control), tick.Ticked) << tick.Control;
  }
  // Has three states: unset leaves the preview unchecked, true requires it to be shown and false
  // requires it to be hidden.
  if (s.PreviewShown) {
    EXPECT_EQ(kit.Shown("FormPrevia"), *s.PreviewShown) << "the preview";
  }
  for (const ControlText& name : s.Names) {
    EXPECT_EQ(kit.AccessibleName(name.Control), name.Text) << name.Control;
  }
  if (s.EveryControlNamed) {
    std::vector<const WindowTable*> tables{
        s.Window == Program::kConfigurator ? &ConfiguratorWindowTable() : &TesterWindowTable()};
    // The preview's controls join the check only when the scenario expects the preview to be open.
    if (s.PreviewShown.value_or(false)) tables.push_back(&PreviewWindowTable());
    for (const WindowTable* table : tables) {
      // Starts afresh for each window, so names must differ within a window but may recur between
      // the main window and the preview.
      std::set<std::string> names;
      for (const ControlRow& row : table->Controls) {
        // Only controls reached by Tab must have a name; the others are passed over.
        if (!row.TabStop) continue;
        const std::string name = kit.AccessibleName(row.Name);
        EXPECT_FALSE(name.empty()) << row.Name;
        // The insertion reports false for a name already in the set, so the failure is reported on
        // the later of the two controls.
        EXPECT_TRUE(names.insert(name).second) << row.Name << " is named as another: " << name;
      }
    }
  }
  // The list asked about belongs to the control in Focus, so a row that sets ListOpen has to set
  // Focus too.
  if (s.ListOpen) {
    EXPECT_EQ(kit.ListOpen(s.Focus), *s.ListOpen) << "the list of " << s.Focus;
  }
  // The exact text expected in the file. When it is given, Saved is not consulted.
  if (s.SavedAs) {
    EXPECT_EQ(ReadFile(settingsFile), *s.SavedAs) << "tarjex.ini";
  } else if (s.Window == Program::kConfigurator && settingsBefore) {
    // Saving is recognised by changed content, not by a write taking place: a save that produced
    // the same bytes would count as none. It also works the other way, as a configurator row
    // without Saved fails if the file was altered.
    EXPECT_EQ(ReadFile(settingsFile) != *settingsBefore, s.Saved) << "tarjex.ini rewritten";
  } else if (s.Window == Program::kConfigurator) {
    // Reached when there was no settings file to begin with, so its presence alone decides. A
    // folder under that name is not a regular file and counts as not saved, as the scenario that
    // cannot write expects.
    EXPECT_EQ(std::filesystem::is_regular_file(settingsFile), s.Saved) << "tarjex.ini written";
  }
}

}  // namespace stripe::testing
