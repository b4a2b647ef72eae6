-- "Level" holds "door" (a dummy), "wall" (a collider quad facing +Z at z = 5, surface 7), "ball" (a
-- sphere sensor of radius 1 and ID 9 at (50, 0, 0)) and two dummies running this model; the model
-- "Crate" is a group of two dummies.
function Tester.onRun ( )
	local h = application.getCurrentUserScene ( )
	local any = test.any ( "userdata" )
	local hDoor = scene.getTaggedObject ( h, "door" )
	local nCount = scene.getObjectCount ( h )
	local rows = {
		test.row ( scene.getName, { h }, "Level" ),
		test.row ( scene.getUserCount, { h }, 1 ),
		test.row ( scene.getUserAt, { h, 0 }, any ),
		test.row ( scene.getUserAt, { h, 1 }, nil ),
		test.row ( scene.getObjectAt, { h, nCount }, nil ),
		test.row ( scene.getObjectAt, { h, -1 }, nil ),
		-- Colliders: the length is not checked again, so a direction of length 2 reaches 20.
		test.row ( scene.getFirstHitCollider, { h, 0.1, 0.3, 10, 0, 0, -1, 20 }, any, 5, 7 ),
		test.row ( scene.getFirstHitCollider, { h, 0.1, 0.3, 20, 0, 0, -2, 10 }, any, 15, 7 ),
		test.row ( scene.getFirstHitCollider, { h, 0.1, 0.3, 10, 0, 0, -1, 4 }, nil, 0, 0 ),
		test.row ( scene.getFirstHitCollider, { h, 0.1, 0.3, 10, 0, 0, 0, 20 }, nil, 0, 0 ),
		test.row ( scene.getFirstHitColliderWithID, { h, 0.1, 0.3, 10, 0, 0, -1, 20, 7 }, any, 5 ),
		test.row ( scene.getFirstHitColliderWithID, { h, 0.1, 0.3, 10, 0, 0, -1, 20, 263 }, any, 5 ),
		test.row ( scene.getFirstHitColliderWithID, { h, 0.1, 0.3, 10, 0, 0, -1, 20, 8 }, nil, 0 ),
		test.row ( scene.getFirstHitColliderEx, { h, 0.1, 0.3, 10, 0, 0, -1, 20 }, any, 5, 7, test.approx ( 0.1 ),
		           test.approx ( 0.3 ), test.approx ( 5 ), test.any ( "number" ), test.any ( "number" ), test.any ( "number" ) ),
		test.row ( scene.getFirstHitColliderWithIDEx, { h, 0.1, 0.3, 10, 0, 0, -1, 20, 8 }, nil, 0, 0, 0, 0, 0, 0, 0 ),
		test.row ( scene.launchRay, { h, 0.1, 0.3, 10, 0, 0, -1, 20 }, true, test.approx ( 0.1 ), test.approx ( 0.3 ),
		           test.approx ( 5 ), test.any ( "number" ), test.any ( "number" ), test.any ( "number" ), 5 ),
		test.row ( scene.launchRay, { h, 0.1, 0.3, 10, 0, 0, 1, 20 }, false, 0, 0, 0, 0, 0, 0, 0 ),
		-- Sensors: only within the given length; from inside a sphere at 0.
		test.row ( scene.getFirstHitSensor, { h, 40, 0, 0, 1, 0, 0, 20 }, any, 9, 9 ),
		test.row ( scene.getFirstHitSensor, { h, 40, 0, 0, 2, 0, 0, 5 }, nil, 0, 0 ),
		test.row ( scene.getFirstHitSensor, { h, 50, 0.5, 0, 1, 0, 0, 5 }, any, 0, 9 ),
		test.row ( scene.getFirstHitSensorWithID, { h, 40, 0, 0, 1, 0, 0, 20, 9 }, any, 9 ),
		test.row ( scene.getFirstHitSensorWithID, { h, 40, 0, 0, 1, 0, 0, 20, 8 }, nil, 0 ),
		test.row ( scene.getFirstHitSensorWithIDInRange, { h, 40, 0, 0, 1, 0, 0, 20, 5, 3 }, nil, 0, 0 ),
		test.row ( scene.getFirstHitSensorWithIDInRange, { h, 40, 0, 0, 1, 0, 0, 20, 9, 9 }, any, 9, 9 ),
		test.row ( scene.getFirstHitSensorWithIDInRange, { h, 40, 0, 0, 1, 0, 0, 20, 3, 265 }, any, 9, 9 ),
		test.row ( scene.getFirstHitSensorWithIDInRange, { h, 40, 0, 0, 1, 0, 0, 20, 3, 1e10 }, nil, 0, 0 ),
		-- No terrain.
		test.row ( scene.getTerrainHeight, { h, 0, 0 }, nil ),
		test.row ( scene.getTerrainNormal, { h, 0, 0 }, 0, 1, 0 ),
		test.row ( scene.getTerrainStatus, { h }, -1 ),
		test.row ( scene.getFirstHitTerrainChunk, { h, 0, 10, 0, 0, -1, 0, 20 }, nil, 0, 0 ),
		-- The ocean: settings are kept without one and survive its creation; the surface colour
		-- needs its reflector, the colour distance the ocean itself.
		test.row ( scene.getOceanNormal, { h, 0, 0 }, 0, 1, 0 ),
		test.row ( scene.setOceanWavesAmplitude, { h, 3 } ),
		test.row ( scene.setOceanUnderwaterFogColor, { h, 1, 0, 0 } ),
		test.row ( scene.getOceanUnderwaterFogColor, { h }, 1, 0, 0 ),
		test.row ( scene.setOceanSurfaceColor, { h, 0, 1, 0 } ),
		test.row ( scene.getOceanSurfaceColor, { h }, 0, 0, 0 ),
		test.row ( scene.setOceanSurfaceColorFactor, { h, 0.5 } ),
		test.row ( scene.getOceanSurfaceColorFactor, { h }, 0 ),
		test.row ( scene.setOceanSurfaceColorMaxDistance, { h, 10 } ),
		test.row ( scene.getOceanSurfaceColorMaxDistance, { h }, 0 ),
		test.row ( scene.createOcean, { h, 100, 1, 4 }, false ),
		test.row ( scene.getOceanHeight, { h, 0, 0 }, 0 ),
		test.row ( scene.createOcean, { h, 65537, 1, 4 }, false ),
		test.row ( scene.createOcean, { h, 64, 1, 4 }, true ),
		test.row ( scene.getOceanWavesAmplitude, { h }, 3 ),
		test.row ( scene.getOceanUnderwaterFogColor, { h }, 1, 0, 0 ),
		test.row ( scene.getOceanSurfaceColor, { h }, 1, 1, 1 ),
		test.row ( scene.getOceanSurfaceColorFactor, { h }, test.approx ( 127 / 255 ) ),
		test.row ( scene.setOceanSurfaceColor, { h, 0, 1, 0 } ),
		test.row ( scene.getOceanSurfaceColor, { h }, 0, 1, 0 ),
		test.row ( scene.setOceanSurfaceColorFactor, { h, 2 } ),
		test.row ( scene.getOceanSurfaceColorFactor, { h }, 1 ),
		test.row ( scene.setOceanSurfaceColorFactor, { h, -1 } ),
		test.row ( scene.getOceanSurfaceColorFactor, { h }, 0 ),
		test.row ( scene.setOceanSurfaceColorMaxDistance, { h, -10 } ),
		test.row ( scene.getOceanSurfaceColorMaxDistance, { h }, -10 ),
		test.row ( scene.setOceanWavesMeanHeight, { h, 2 } ),
		test.row ( scene.getOceanHeight, { h, 1000, 0 }, 2 ),
		test.row ( scene.getOceanHeight, { h, 0, 0 }, test.any ( "number" ) ),
		test.row ( scene.setOceanReflectorBias, { h, -0.5 } ),
		test.row ( scene.getOceanReflectorBias, { h }, -0.5 ),
		test.row ( scene.setOceanFresnelPower, { h, 4 } ),
		test.row ( scene.getOceanFresnelPower, { h }, 4 ),
		test.row ( scene.setOceanFoamMap, { h, "NoSuchFoam" } ),
		test.row ( scene.destroyOcean, { h } ),
		test.row ( scene.getOceanSurfaceColor, { h }, 0, 0, 0 ),
		test.row ( scene.getOceanHeight, { h, 0, 0 }, 0 ),
		test.row ( scene.getOceanWavesAmplitude, { h }, 3 ),
		-- Look.
		test.row ( scene.setBackgroundColor, { h, 1, 0, 0.5 } ),
		test.row ( scene.setBackgroundOpacity, { h, 0.5 } ),
		test.row ( scene.getBackgroundOpacity, { h }, test.approx ( 127 / 255 ) ),
		test.row ( scene.getBackgroundColor, { h }, 1, 0, test.approx ( 127 / 255 ) ),
		test.row ( scene.setSkyBoxColor, { h, 2, -1, 0.5 } ),
		test.row ( scene.getSkyBoxColor, { h }, 1, 0, test.approx ( 127 / 255 ) ),
		test.row ( scene.setFogDensity, { h, -3 } ),
		test.row ( scene.getFogDensity, { h }, -3 ),
		test.row ( scene.setBackgroundTextureAddressingMode, { h, 257, 1 } ),
		test.row ( scene.setBackgroundTexture, { h, "NoSuchTexture" } ),
		-- Post effects clamp; the iterations too; a step of 0 or less is refused.
		test.row ( scene.setColorLevels, { h, 3, -1, 1.5, 2 } ),
		test.row ( scene.getColorLevels, { h }, 2, 0, 1.5, 1 ),
		test.row ( scene.setColorSaturation, { h, 0.25, 2, -1, "0.5" } ),
		test.row ( scene.getColorSaturation, { h }, 0.25, 1, 0, 0.5 ),
		test.row ( scene.setColorContrast, { h, -5 } ),
		test.row ( scene.getColorContrast, { h }, -1 ),
		test.row ( scene.setColorContrast, { h, 250 } ),
		test.row ( scene.getColorContrast, { h }, 100 ),
		test.row ( scene.setColorContrast, { h, 50 } ),
		test.row ( scene.getColorContrast, { h }, 50 ),
		test.row ( scene.setMonochromeFilter, { h, 0.2, 0.3, 0.4, 9 } ),
		test.row ( scene.getMonochromeFilter, { h }, 0.2, 0.3, 0.4, 1 ),
		test.row ( scene.setBloomIntensity, { h, 4 } ),
		test.row ( scene.getBloomIntensity, { h }, 3 ),
		test.row ( scene.setBloomThreshold, { h, 1.5 } ),
		test.row ( scene.getBloomThreshold, { h }, 1 ),
		test.row ( scene.setBloomColoring, { h, "0.5" } ),
		test.row ( scene.getBloomColoring, { h }, 0.5 ),
		test.row ( scene.setBloomMotionBlurFactor, { h, -1 } ),
		test.row ( scene.getBloomMotionBlurFactor, { h }, 0 ),
		test.row ( scene.setDynamicsIterationsPerStep, { h, 0 } ),
		test.row ( scene.getDynamicsIterationsPerStep, { h }, 1 ),
		test.row ( scene.setDynamicsIterationsPerStep, { h, 0.9 } ),
		test.row ( scene.getDynamicsIterationsPerStep, { h }, 1 ),
		test.row ( scene.setDynamicsIterationsPerStep, { h, 250 } ),
		test.row ( scene.getDynamicsIterationsPerStep, { h }, 100 ),
		test.row ( scene.setDynamicsIterationsPerStep, { h, -3 } ),
		test.row ( scene.getDynamicsIterationsPerStep, { h }, 100 ),
		test.row ( scene.setDynamicsTimeStep, { h, 0.01 } ),
		test.row ( scene.getDynamicsTimeStep, { h }, 0.01 ),
		test.row ( scene.setDynamicsTimeStep, { h, 0 } ),
		test.row ( scene.getDynamicsTimeStep, { h }, 0.01 ),
		test.row ( scene.setDynamicsTimeStep, { h, -1 } ),
		test.row ( scene.getDynamicsTimeStep, { h }, 0.01 ),
		test.row ( scene.setNormalMappingFadeScreenSize, { h, 0.25 } ),
		test.row ( scene.getNormalMappingFadeScreenSize, { h }, 0.25 ),
		test.row ( scene.setDynamicShadowsMaxDistance, { h, 40 } ),
		test.row ( scene.getDynamicShadowsMaxDistance, { h }, 40 ),
		test.row ( scene.setPaused, { h, true } ),
		test.row ( scene.setPaused, { h, false } ),
	}
	test.run ( rows )

	-- Runtime objects: two empty ones, then a group of two from the model, with the next IDs.
	local a = scene.createRuntimeObject ( h, "" )
	local b = scene.createRuntimeObject ( h, "" )
	test.ok ( a and b, "empty objects" )
	test.eq ( scene.getObjectCount ( h ), nCount + 2 )
	test.ok ( object.isEqualTo ( scene.getObjectAt ( h, nCount + 1 ), b ), "runtime objects come last" )
	local g = scene.createRuntimeObject ( h, "Crate" )
	test.eq ( scene.getObjectCount ( h ), nCount + 5, "a group of two makes three" )
	test.eq ( scene.createRuntimeObject ( h, "Missing" ), nil )

	-- Tags: shorter ones first, then by bytes.
	rows = {
		test.row ( scene.setRuntimeObjectTag, { h, a, "b" }, true ),
		test.row ( scene.setRuntimeObjectTag, { h, b, "a" }, true ),
		test.row ( scene.setRuntimeObjectTag, { h, g, "ab" }, true ),
		test.row ( scene.setRuntimeObjectTag, { h, a, "a" }, false ),
		test.row ( scene.setRuntimeObjectTag, { h, a, "b" }, false ),
		test.row ( scene.setRuntimeObjectTag, { h, hDoor, "x" }, false ),
		test.row ( scene.getTaggedObjectTagAt, { h, 0 }, "a" ),
		test.row ( scene.getTaggedObjectTagAt, { h, 1 }, "b" ),
		test.row ( scene.getTaggedObjectTagAt, { h, 2 }, "ab" ),
		test.row ( scene.getTaggedObjectTagAt, { h, 5 }, "wall" ),
		test.row ( scene.getTaggedObjectTagAt, { h, 6 }, "" ),
		test.row ( scene.getTaggedObjectTagAt, { h, -1 }, "" ),
		test.row ( scene.getTaggedObjectAt, { h, 6 }, nil ),
		test.row ( scene.getTaggedObjectCount, { h }, 6 ),
		test.row ( scene.getObjectTag, { h, a }, "b" ),
		test.row ( scene.getObjectTag, { h, hDoor }, "door" ),
		test.row ( scene.setRuntimeObjectTag, { h, b, "" }, true ),
		test.row ( scene.getObjectTag, { h, b }, "" ),
		test.row ( scene.setRuntimeObjectTag, { h, b, "" }, true ),
		test.row ( scene.setRuntimeObjectTag, { h, b, "a" }, true ),
	}
	test.run ( rows )
	test.ok ( object.isEqualTo ( scene.getTaggedObjectAt ( h, 0 ), b ), "tag and object at one place" )
	test.ok ( object.isEqualTo ( scene.getTaggedObject ( h, "ab" ), g ) )

	-- A destroyed object's tag goes now; the object stays counted until the frame ends.
	local nBefore = scene.getObjectCount ( h )
	scene.destroyRuntimeObject ( h, a )
	test.eq ( scene.getTaggedObject ( h, "b" ), nil )
	test.eq ( scene.getObjectCount ( h ), nBefore )

	-- Events to every model with the handler, to one model by name, and to none.
	scene.sendEventToAllObjects ( h, "*", "onPoke", 3 )
	scene.sendEventToAllObjects ( h, "Tester", "onPoke", 4 )
	scene.sendEventToAllObjects ( h, "Other", "onPoke", 5 )
	scene.sendEventToAllObjects ( h, "*", "onNothing", 6 )
	scene.sendEventToAllObjects ( h, "Tester", "onPoke", 9, { } )
	-- And to the users in the scene: the current user is.
	scene.sendEventToAllUsers ( h, "Tester", "onPoke", 8 )
	scene.sendEventToAllUsers ( h )
	test.done ( )
end
