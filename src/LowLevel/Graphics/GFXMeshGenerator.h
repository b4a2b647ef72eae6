#pragma once
// Builds simple meshes procedurally, straight into meshes and subsets: a sky cube, planes, a warped
// correction plane, boxes, box corner brackets, cylinders, cones, spheres, circles, disks, a line, a
// camera model and meshes from height maps. Every vertex buffer is of format 1 (position, normal, one
// texture coordinate), static, made with exactly the shape's vertex count and filled through one write
// lock; triangle shapes then get their normals from their winding and are indexed and welded. There
// is one generator (GetInstance); its progress data reports the height-map generation. The caller owns
// the meshes and subsets: subsets appended before a failing step stay in the mesh.

#include "LowLevel/Core/ProgressData.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class GFXMesh;
class GFXMeshSubset;

class GFXMeshGenerator : public ProgressData {
public:
  static GFXMeshGenerator* GetInstance() { return &oTheMeshGenerator; }

  GFXMeshGenerator() { ResetProgress(); }

  // Six subsets of one quad each, seen from inside the cube.
  bool GenerateVRCube(GFXMesh* pMesh, Vector3 const& oSize);
  // A new subset: a unit quad in the XY plane facing +Z.
  bool GenerateQuad(GFXMesh* pMesh);
  // Cells of fCellSize (the last column and row narrower) over sizeU x sizeV, facing U x V.
  bool GeneratePlane(GFXMeshSubset* pSubset, Vector3 const& oCenter, Vector3 const& oU, Vector3 const& oV, float fSizeU,
                     float fSizeV, float fCellSize);
  // A new subset: a 16 x 16 grid over -8..8 in X and Y, squeezed toward +-4.
  bool GeneratePerspectiveCorrectionPlane(GFXMesh* pMesh);
  bool GenerateBox(GFXMeshSubset* pSubset, Vector3 const& oSize, Vector3 const& oCenter);
  // Line list: three quarter-length brackets from each corner.
  bool GenerateBoxCorners(GFXMeshSubset* pSubset, Vector3 const& oSize, Vector3 const& oCenter);
  bool GenerateCylinder(GFXMeshSubset* pSubset, float fRadius, float fHeight, Vector3 const& oAxis,
                        Vector3 const& oBase, unsigned char iSegments, unsigned char iRings, bool bBaseCap, bool bTopCap);
  bool GenerateCone(GFXMeshSubset* pSubset, float fRadius, float fHeight, Vector3 const& oAxis, Vector3 const& oBase,
                    unsigned char iSegments, unsigned char iRings, bool bCap);
  // +Y is the pole; 6 n^2 vertices before welding.
  bool GenerateSphere(GFXMeshSubset* pSubset, Vector3 const& oCenter, float fRadius, unsigned char iSegments);
  // Line strip of 33 points in the XY plane.
  bool GenerateCircle(GFXMeshSubset* pSubset, float fRadius);
  bool GenerateDisk(GFXMeshSubset* pSubset, float fRadius);
  bool GenerateLine(GFXMeshSubset* pSubset, float fUnused);
  // One subset per tile of at most N x N cells (column by column), one height byte per cell, the grid
  // centred on the origin. False for a null mesh or data or a zero size.
  bool GenerateHeightMap(GFXMesh* pMesh, Vector3 const& oScale, unsigned int iWidth, unsigned int iDepth,
                         unsigned char const* pData, unsigned int iTileSize);
  // A new subset: a camera of 370 triangles, about 0.5 wide, 1.2 high and 2 long, lens toward +Z.
  bool GenerateCameraGizmo(GFXMesh* pMesh);

private:
  static GFXMeshGenerator oTheMeshGenerator;
};

}  // namespace Veldra::EngineCore
