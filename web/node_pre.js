// Node has fetch(), which Emscripten's loader then tries on a file path; the module
// is read from beside this script instead.
if (typeof process == 'object' && !Module['wasmBinary']) {
  var path = require('path');
  Module['wasmBinary'] = require('fs').readFileSync(
      path.join(__dirname, path.basename(__filename, '.js') + '.wasm'));
}
