// The web host's digests (sha256.cpp), as an Emscripten library: Web Crypto's promise,
// awaited through Asyncify (ASYNCIFY_IMPORTS).
mergeInto(LibraryManager.library, {
  // The browser's own SHA-256 (Web Crypto), in lower-case hexadecimal; nothing outside a
  // secure context (localhost or https), where alone it is given.
  stripe_sha256_hex: function (bytes, size) {
    return Asyncify.handleAsync(async () => {
      if (!globalThis.crypto || !crypto.subtle) return 0;
      const digest = await crypto.subtle.digest("SHA-256", HEAPU8.slice(bytes, bytes + size));
      const hex = Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, "0")).join("");
      return allocateUTF8(hex);
    });
  },
});
