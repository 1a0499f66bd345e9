// The one compilation of the image decoder: PNG and JPEG only, and no image larger than the game
// would ever ask for, whatever its header claims.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_MAX_DIMENSIONS 8192
#define STBI_FAILURE_USERMSG
// Every allocation within the budget ImageDecoder sets for the image at hand.
#define STBI_MALLOC(bytes) furrow::ImageDecodeBudget::Allocate(bytes)
#define STBI_REALLOC(block, bytes) furrow::ImageDecodeBudget::Resize(block, bytes)
#define STBI_FREE(block) furrow::ImageDecodeBudget::Release(block)
#include "platform/ImageDecodeBudget.h"
#include <stb_image.h>
