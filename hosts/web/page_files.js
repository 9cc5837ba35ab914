// The web host's pickers (page_files.cpp), as an Emscripten library: the browser's file
// pickers and the page's own folder (Emscripten's FS), their promises awaited through Asyncify.
// The handle of the file last picked is kept, so that a save goes back over it.
mergeInto(LibraryManager.library, {
  stripe_pick_file__deps: ["$FS"],
  stripe_pick_file: function (target) {
    return Asyncify.handleAsync(async () => {
      const path = UTF8ToString(target);
      let file = null;
      try {
        if (window.showOpenFilePicker) {
          const [handle] = await window.showOpenFilePicker({
            types: [{ description: "Configurações do leitor", accept: { "text/plain": [".ini"] } }],
          });
          file = await handle.getFile();
          Module.stripePicked = handle;
        } else {
          file = await new Promise(resolve => {
            const input = document.createElement("input");
            input.type = "file";
            input.accept = ".ini";
            input.addEventListener("change", () => resolve(input.files[0] || null));
            input.addEventListener("cancel", () => resolve(null));
            input.click();
          });
          Module.stripePicked = null;
        }
      } catch (error) {
        return 0;  // the picker closed with no file chosen
      }
      if (!file) return 0;
      FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      return 1;
    });
  },

  stripe_deliver_file__deps: ["$FS"],
  stripe_deliver_file: function (source, name) {
    return Asyncify.handleAsync(async () => {
      const bytes = FS.readFile(UTF8ToString(source));
      const suggested = UTF8ToString(name);
      try {
        let handle = Module.stripePicked;
        if ((!handle || !handle.createWritable) && window.showSaveFilePicker) {
          handle = await window.showSaveFilePicker({
            suggestedName: suggested,
            types: [{ description: "Configurações do leitor", accept: { "text/plain": [".ini"] } }],
          });
          Module.stripePicked = handle;
        }
        if (handle && handle.createWritable) {
          const writable = await handle.createWritable();
          await writable.write(bytes);
          await writable.close();
          return 1;
        }
      } catch (error) {
        return 0;  // no place chosen, or the file could not be written there
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      link.download = suggested;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
      return 1;
    });
  },
});
