#pragma once

// What the two windows say and which files they read, the same in every window kit.
namespace stripe {

// The application's title: its task-bar name and the caption of every message box.
inline constexpr const char* kApplicationTitle = "Cartavox Brenmoor";
inline constexpr const char* kConfiguratorTitle = "Cartavox";
inline constexpr const char* kTesterTitle =
    "Programa de Teste do Leitor Magnético USB - Versão 1.0";

// The programs' menu entries (their desktop files' names, without ".desktop"), which their
// windows name so that a task bar ties them to their entries.
inline constexpr const char* kConfiguratorDesktopFile = "cartavox-stripeprog";
inline constexpr const char* kTesterDesktopFile = "cartavox-stripetest";

// The configurator's settings file, and the tester's panel files.
inline constexpr const char* kSettingsFileName = "tarjex.ini";
inline constexpr const char* kTrack12FileName = "tarjex12.ini";
inline constexpr const char* kTrack2FileName = "tarjex2.ini";

// The tester's error box for a modifier entry that is no whole number.
inline constexpr const char* kPanelConversionErrorText =
    "Could not convert variant of type (String) into type (Boolean).";

// After the name of the layout the user types on, in the preview's list.
inline constexpr const char* kThisComputersLayout = "(este computador)";

inline constexpr const char* kInitialMemoText =
    "\n\n\nTeste do Leitor Magnético USB Trilha 2 / Trilha 1 e 2\n\n"
    "Para iniciar o teste, click nos botões abaixo";

}  // namespace stripe
