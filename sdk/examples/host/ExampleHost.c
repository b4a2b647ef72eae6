/* An example host: a C program that plays a game pack through the engine's C interface for a number
 * of frames, then shuts the engine down.
 *
 *   example-host PACK [FRAMES [TRUSTED_ROOT.pem]]
 *
 * It has no window of its own: the engine opens one (a display is needed). The engine's log lines
 * are printed on standard output as they come. Exit status: 0 after the frames or once the game
 * ended by itself, 1 when the engine cannot start or the pack cannot be played, 2 for bad arguments.
 *
 * Build it against an installed engine with pkg-config:
 *   cc -std=c99 ExampleHost.c $(pkg-config --cflags --libs voxclient) -o example-host */

#include <stdio.h>
#include <stdlib.h>

#include "VoxClient.h"

static void PrintMessage(int category, const char* text) { printf("[%d] %s\n", category, text); }
static void PrintWarning(int category, const char* text) { printf("[%d] warning: %s\n", category, text); }
static void PrintError(int category, const char* text) { printf("[%d] error: %s\n", category, text); }

/* A trusted root the host adds: the whole PEM file as one text. Null when it cannot be read. */
static char* ReadFile(const char* path) {
  FILE* file = fopen(path, "rb");
  char* text = NULL;
  long size = 0;
  if (!file) return NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (size = ftell(file)) >= 0 && fseek(file, 0, SEEK_SET) == 0 &&
      (text = malloc((size_t)size + 1)) != NULL) {
    size_t read = fread(text, 1, (size_t)size, file);
    text[read] = '\0';
  }
  fclose(file);
  return text;
}

int main(int argc, char** argv) {
  int frames = 100;
  int played = 0;
  int status = 0;
  const char* failure;
  if (argc < 2 || argc > 4) {
    fprintf(stderr, "usage: %s PACK [FRAMES [TRUSTED_ROOT.pem]]\n", argv[0]);
    return 2;
  }
  if (argc >= 3) frames = atoi(argv[2]);
  if (frames <= 0) {
    fprintf(stderr, "%s: FRAMES must be a number above 0\n", argv[0]);
    return 2;
  }

  VoxClient_SetLogCallbacks(&PrintMessage, &PrintWarning, &PrintError);
  /* Null: the engine's root is the per-user player folder. */
  if (!VoxClient_Init(NULL)) {
    fprintf(stderr, "%s: the engine could not be started\n", argv[0]);
    VoxClient_Shutdown();
    return 1;
  }
  if (argc >= 4) {
    char* root = ReadFile(argv[3]);
    int added = root ? VoxClient_AddTrustRoot(root) : 0;
    free(root);
    if (added == 0) fprintf(stderr, "%s: %s holds no certificate to trust\n", argv[0], argv[3]);
  }
  /* No window given: the engine draws into one of its own of this size. */
  VoxClient_SetGraphicContainer(NULL, 0, 0, 320, 240);
  VoxClient_SetInputContainer(NULL, 0, 0, 320, 240);
  VoxClient_SetFullscreen(false);
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  VoxClient_LoadPack("", argv[1], NULL);

  while (played < frames && !VoxClient_Stopped()) {
    VoxClient_RunOneFrame();
    ++played;
  }
  /* The text goes with the engine: read it before the shut-down. */
  failure = VoxClient_GetLoadFailure();
  if (failure[0] != '\0') {
    fprintf(stderr, "%s: %s\n", argv[0], failure);
    status = 1;
  }
  printf("example-host: %d frames played\n", played);
  VoxClient_Shutdown();
  return status;
}
