// The pointer's motions over the web page's canvas, kept as the last place only: the browser
// gives one or more between two of the program's polls, which need only where it ended.
mergeInto(LibraryManager.library, {
  dolvanWatchMotions: function (motion, width, height) {
    var canvas = Module['canvas'], at = motion >> 2;
    canvas.addEventListener('mousemove', function (e) {
      // Placed as SDL's handler places them: whole CSS pixels from the canvas's corner, scaled
      // to the window's pixels and cut to whole ones (a store in HEAP32 cuts as C does).
      var box = canvas.getBoundingClientRect();
      HEAP32[at] = ((e.clientX - box.left) | 0) * (width / box.width);
      HEAP32[at + 1] = ((e.clientY - box.top) | 0) * (height / box.height);
      HEAP32[at + 2] = 1;
    });
    // SDL's handler for the leave, which runs first, has sent the pointer's place at the edge:
    // a motion kept from before it would bring the pointer back over the window.
    canvas.addEventListener('mouseleave', function () { HEAP32[at + 2] = 0; });
  },
});
