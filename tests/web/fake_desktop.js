// What a page's desktop would give it, faked in the page before its scripts run: the
// browser's key map of the user's layout (navigator.keyboard.getLayoutMap) and a file the
// user picks in the open picker (showOpenFilePicker), its bytes as Latin-1 code points.
function installFakeDesktop({ keyboardMap = null, picked = null } = {}) {
  if (keyboardMap) {
    Object.defineProperty(navigator, "keyboard", {
      configurable: true,
      value: { getLayoutMap: async () => new Map(keyboardMap) },
    });
  }
  if (picked !== null) {
    const bytes = Uint8Array.from(picked, character => character.charCodeAt(0));
    const handle = { name: "tarjex.ini", async getFile() { return new File([bytes], "tarjex.ini"); } };
    window.showOpenFilePicker = async () => [handle];
  }
}

// What Chromium's key map gives on a desktop whose layout is Brazil's ABNT2: each writing
// key's character unshifted, as the layout prints it on the key (the ABNT2 standard's own
// keys: Ç beside L, the dead acute and tilde, ';' where the US layout has '/', and '/' on the
// key beside the right Shift).
const abnt2KeyMap = [
  ..."qwertyuiopasdfghjklzxcvbnm".split("").map(letter => [`Key${letter.toUpperCase()}`, letter]),
  ..."1234567890".split("").map(digit => [`Digit${digit}`, digit]),
  ["Minus", "-"], ["Equal", "="], ["BracketLeft", "´"], ["BracketRight", "["],
  ["Backslash", "]"], ["Semicolon", "ç"], ["Quote", "~"], ["Backquote", "'"],
  ["Comma", ","], ["Period", "."], ["Slash", ";"], ["IntlRo", "/"], ["IntlBackslash", "\\"],
];

module.exports = { installFakeDesktop, abnt2KeyMap };
