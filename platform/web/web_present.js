// The web page's presenting: only the rectangles of the window's pixels that changed are
// copied into the canvas's image and drawn, so the browser redraws those alone. The image
// always holds the whole picture, so a canvas that lost its pixels is drawn whole again.
mergeInto(LibraryManager.library, {
  dolvanShowRects: function (pixels, pitch, width, height, rects, count) {
    var canvas = Module['canvas'];
    var shown = Module['dolvanShown'];
    // A new canvas (each run of the page has its own) or size: a new image, wholly drawn.
    if (!shown || shown.canvas !== canvas || shown.width !== width || shown.height !== height) {
      var context = canvas.getContext('2d');
      var image = context.createImageData(width, height);
      shown = Module['dolvanShown'] = {canvas: canvas, context: context, image: image,
                                       bytes: new Uint8Array(image.data.buffer),
                                       width: width, height: height, started: false};
      // For the page's script: the whole picture drawn again at once, as the canvas lost it.
      Module['dolvanRepaint'] = function () {
        if (shown.started) shown.context.putImageData(shown.image, 0, 0);
      };
    }
    // The page's script sets dolvanWhole when the canvas may have lost its pixels (a size
    // set, a lost context, the page hidden or shown again): this present draws all of them.
    var whole = Module['dolvanWhole'] || !shown.started;
    Module['dolvanWhole'] = false;
    var bytes = shown.bytes;
    for (var k = 0; k < count; ++k) {
      var r = (rects >> 2) + 4 * k;
      var x = Math.max(HEAP32[r], 0), y = Math.max(HEAP32[r + 1], 0);
      var right = Math.min(HEAP32[r] + HEAP32[r + 2], width);
      var bottom = Math.min(HEAP32[r + 1] + HEAP32[r + 3], height);
      if (right <= x || bottom <= y) continue;
      for (var row = y; row < bottom; ++row) {
        // The surface's bytes are red, green, blue and a spare byte, as the canvas wants
        // them but for the spare byte, which becomes opaque alpha.
        var from = pixels + row * pitch + x * 4, to = (row * width + x) * 4;
        bytes.set(HEAPU8.subarray(from, from + (right - x) * 4), to);
        for (var a = to + 3, end = to + (right - x) * 4; a < end; a += 4) bytes[a] = 255;
      }
      if (!whole) shown.context.putImageData(shown.image, 0, 0, x, y, right - x, bottom - y);
    }
    if (whole) shown.context.putImageData(shown.image, 0, 0);
    shown.started = true;
  },
});
