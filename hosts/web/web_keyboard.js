// The web host's keyboard (system_layouts.cpp), as an Emscripten library: the Keyboard Map
// API's promise, awaited through Asyncify (ASYNCIFY_IMPORTS).
mergeInto(LibraryManager.library, {
  // The browser's map of the user's layout, as JSON: [[code, character], …] for the keys it
  // gives (unshifted); nothing where the browser has no such map (Firefox, Safari) or refuses
  // it (a frame of another origin).
  stripe_keyboard_map: function () {
    return Asyncify.handleAsync(async () => {
      if (!navigator.keyboard || !navigator.keyboard.getLayoutMap) return 0;
      try {
        const map = await navigator.keyboard.getLayoutMap();
        return allocateUTF8(JSON.stringify(Array.from(map.entries())));
      } catch (refused) {
        return 0;
      }
    });
  },
});
