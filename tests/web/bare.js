// The least a page that uses the configurator's module does: fetch and compile it, then say
// so. What the real page takes on top of it is its own start: the runtime, the window drawn.
WebAssembly.compileStreaming(fetch("stripeprog.wasm")).then(() => {
  performance.mark("compiled");
});
