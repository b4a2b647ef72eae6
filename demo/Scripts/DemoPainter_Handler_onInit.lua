--------------------------------------------------------------------------------
--  Handler.......... : onInit
--  Description...... : Tints the painter red for itself only, paints the
--                      pixel map DemoCanvas and shows it on the panel
--                      DemoCanvas, builds a blue triangle as a runtime mesh on the
--                      panel DemoTriangle, and turns the lamp DemoShapeLamp
--                      green.
--------------------------------------------------------------------------------
function DemoPainter.onInit ( )
	local hObject = this.getObject ( )
	local hScene = object.getScene ( hObject )

	-- The painter's own colour, whatever its material says.
	shape.overrideMeshMaterialDiffuse ( hObject, 1, 0, 0, 1 )
	shape.overrideMeshMaterialEmissive ( hObject, 0.7, 0, 0, 1 )

	-- The canvas shows the pixel map in place of its material's map; the override loads it, and the
	-- script then finds it by name.
	local hCanvas = scene.getTaggedObject ( hScene, "DemoCanvas" )
	shape.overrideMeshMaterialEffectMap0 ( hCanvas, "DemoCanvas", shape.kMapTypePixelMap )
	local hMap = pixelmap.getResourceHandle ( "DemoCanvas" )
	if hMap and pixelmap.lock ( hMap ) then
		local w = pixelmap.getWidth ( hMap )
		local h = pixelmap.getHeight ( hMap )
		pixelmap.setBlendMode ( hMap, pixelmap.kBlendModeReplace )
		pixelmap.setFillMode ( hMap, pixelmap.kFillModeSolid )
		pixelmap.setFillColor ( hMap, 255, 0, 255, 255 )
		pixelmap.setPenMode ( hMap, pixelmap.kPenModeSolid )
		pixelmap.setPenColor ( hMap, 255, 255, 0, 255 )
		pixelmap.drawRectangle ( hMap, 0, 0, w - 1, h - 1 )
		pixelmap.unlock ( hMap )
	end
	shape.overrideMeshMaterialEmissive ( hCanvas, 0.3, 0.3, 0.3, 1 )

	-- A triangle standing up and facing the camera, in place of the panel's cube.
	local hHolder = scene.getTaggedObject ( hScene, "DemoTriangle" )
	if shape.createRuntimeMesh ( hHolder ) then
		local hMesh = shape.getMesh ( hHolder )
		mesh.addSubset ( hMesh )
		mesh.createSubsetVertexBuffer ( hMesh, 0, 3 )
		if mesh.lockSubsetVertexBuffer ( hMesh, 0, mesh.kLockModeWrite ) then
			mesh.setSubsetVertexPosition ( hMesh, 0, 0, -0.5, 0, 0 )
			mesh.setSubsetVertexPosition ( hMesh, 0, 1, 0.5, 0, 0 )
			mesh.setSubsetVertexPosition ( hMesh, 0, 2, 0, 1, 0 )
			mesh.unlockSubsetVertexBuffer ( hMesh, 0 )
		end
		mesh.computeSubsetVertexNormals ( hMesh, 0, 0 )
		mesh.updateBoundingVolumes ( hMesh )
		shape.overrideMeshSubsetMaterialDiffuse ( hHolder, 0, 0, 0, 1, 1 )
		shape.overrideMeshSubsetMaterialEmissive ( hHolder, 0, 0, 0, 1, 1 )
	end

	light.setColor ( scene.getTaggedObject ( hScene, "DemoShapeLamp" ), 0, 1, 0 )
	log.message ( "Demo: the painter tinted, painted, built and recoloured" )
end
--------------------------------------------------------------------------------
