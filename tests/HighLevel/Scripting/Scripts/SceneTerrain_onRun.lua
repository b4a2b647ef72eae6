-- "Level" has a collider terrain of two chunks 32 wide side by side along X from the origin, its
-- ground rising half a unit a unit along X, and one grass layer.
function Tester.onRun ( )
	local h = application.getCurrentUserScene ( )
	local rows = {
		test.row ( scene.getTerrainHeight, { h, 10, 16 }, test.approx ( 5, 0.001 ) ),
		test.row ( scene.getTerrainHeight, { h, 64, 32 }, test.approx ( 32, 0.001 ) ),
		test.row ( scene.getTerrainHeight, { h, -0.001, 16 }, nil ),
		-- Normals are kept packed, to within a hundredth.
		test.row ( scene.getTerrainNormal, { h, 10, 16 }, test.approx ( -0.4472136, 0.01 ), test.approx ( 0.8944272, 0.01 ), test.approx ( 0, 0.01 ) ),
		test.row ( scene.getTerrainNormal, { h, 10, 33 }, 0, 1, 0 ),
		-- No frame has drawn it: none of its maps has loaded.
		test.row ( scene.getTerrainStatus, { h }, 0 ),
		test.row ( scene.getTerrainVegetationLayerCount, { h }, 1 ),
		-- Straight down onto the second chunk at x = 40 (height 20), within the length and beyond it.
		test.row ( scene.getFirstHitTerrainChunk, { h, 40, 100, 16, 0, -1, 0, 200 }, 1, test.approx ( 80, 0.001 ), 0 ),
		test.row ( scene.getFirstHitTerrainChunk, { h, 40, 100, 16, 0, -1, 0, 50 }, nil, 0, 0 ),
		test.row ( scene.setTerrainLODSwitchThreshold, { h, 0.25 } ),
		test.row ( scene.setTerrainTextureFilteringMode, { h, 258 } ),
		test.row ( scene.setTerrainVegetationLayerMaxVisibleInstances, { h, 0, 7.9 } ),
		test.row ( scene.setTerrainVegetationLayerMaxVisibleInstances, { h, 1, 9 } ),
		test.row ( scene.setTerrainVegetationLayerMaxVisibleInstances, { h, -1, 9 } ),
		test.row ( scene.setTerrainVegetationLayerVisible, { h, 0, false } ),
		test.row ( scene.setTerrainVegetationLayerTextureFilteringMode, { h, 0, scene.kFilteringModeBilinear } ),
	}
	test.run ( rows )
	test.done ( )
end
