function Tester.onInit ( )
	-- Object 1 stands at (10, 0, 0) with two emitters of ten living particles each and one trail;
	-- object 2 has no effects.
	local o = test.object ( 1 )
	local bare = test.object ( 2 )
	local rows = {
		test.row ( sfx.getParticleEmitterCount, { o }, 2 ),
		test.row ( sfx.getTrailCount, { o }, 1 ),
		test.row ( sfx.getParticleEmitterCount, { bare }, 0 ),
		test.row ( sfx.getTrailCount, { bare }, 0 ),
		test.row ( sfx.getParticleEmitterCount, { test.handle ( 9999 ) }, 0 ),
		test.row ( sfx.getParticleEmitterAliveParticleCountAt, { o, 0 }, 10 ),
		test.row ( sfx.getParticleEmitterAliveParticleCountAt, { o, 2 }, 0 ),
		test.row ( sfx.getParticleEmitterAliveParticleCountAt, { bare, 0 }, 0 ),
		-- Factor getters: the stored factor, or 1 where there is nothing to read.
		test.row ( sfx.getParticleEmitterUniformScaleAt, { o, 0 }, 1 ),
		test.row ( sfx.getParticleEmitterGenerationRateAt, { o, 2 }, 1 ),
		test.row ( sfx.getParticleEmitterLifeTimeFactorAt, { bare, 0 }, 1 ),
		test.row ( sfx.getParticleEmitterInitialSpeedFactorAt, { o, -1 }, 1 ),
		-- Setters on nothing do nothing.
		test.row ( sfx.setParticleEmitterUniformScaleAt, { bare, 0, 5 } ),
		test.row ( sfx.stopParticleEmitterAt, { o, 2 } ),
		test.row ( sfx.setTrailAnchor0At, { o, 1, 1, 2, 3, 2 } ),
	}
	test.run ( rows )

	-- The engine setters' bounds.
	local clamps = {
		{ sfx.setParticleEmitterGenerationRateAt, sfx.getParticleEmitterGenerationRateAt, 2, 1 },
		{ sfx.setParticleEmitterGenerationRateAt, sfx.getParticleEmitterGenerationRateAt, -1, 0 },
		{ sfx.setParticleEmitterLifeTimeFactorAt, sfx.getParticleEmitterLifeTimeFactorAt, 0, 0.0001 },
		{ sfx.setParticleEmitterInitialSpeedFactorAt, sfx.getParticleEmitterInitialSpeedFactorAt, 0.5, 0.5 },
		{ sfx.setParticleEmitterInitialSpeedFactorAt, sfx.getParticleEmitterInitialSpeedFactorAt, -3, 0 },
		{ sfx.setParticleEmitterUniformScaleAt, sfx.getParticleEmitterUniformScaleAt, -2, 0 },
		{ sfx.setParticleEmitterUniformScaleAt, sfx.getParticleEmitterUniformScaleAt, 3, 3 },
	}
	for i, c in ipairs ( clamps ) do
		c[1] ( o, 1, c[3] )
		test.eq ( c[2] ( o, 1 ), c[4], "clamp " .. i )
	end

	-- Stop empties the emitter at once; pause and start keep the particles.
	sfx.pauseAllParticleEmitters ( o )
	test.eq ( sfx.getParticleEmitterAliveParticleCountAt ( o, 0 ), 10, "paused" )
	sfx.playParticleEmitterAt ( o, 0 )
	sfx.startAllParticleEmitters ( o )
	sfx.stopParticleEmitterAt ( o, 0 )
	test.eq ( sfx.getParticleEmitterAliveParticleCountAt ( o, 0 ), 0, "stopped" )
	sfx.startParticleEmitterAt ( o, 0 )
	sfx.pauseParticleEmitterAt ( o, 1 )
	sfx.stopAllParticleEmitters ( o )
	-- Left as: emitter 0 stopped, emitter 1 started again.
	sfx.startParticleEmitterAt ( o, 1 )

	-- Places: a scene point, a point in the object's space (any kSpace but 0 and 1), a rotation.
	sfx.setParticleEmitterTranslationAt ( o, 0, 10, 1, 0, 0 )
	sfx.setParticleEmitterTranslationAt ( o, 1, 4, 5, 6, 2 )
	sfx.setParticleEmitterPositionAt ( o, 1, 7, 8, 9 )
	sfx.setParticleEmitterTranslationAt ( o, 1, 7, 8, 9, 7 )
	sfx.setParticleEmitterOrientationAt ( o, 1, 90, 0, 0 )
	sfx.setParticleEmitterRotationAt ( o, 1, 0, 90, 0, 2 )
	sfx.setTrailAnchor0At ( o, 0, 1, 2, 3, 2 )
	sfx.setTrailAnchor1At ( o, 0, 0, 0, 0, 0 )
	sfx.startTrailAt ( o, 0 )
	sfx.pauseAllTrails ( o )
	sfx.stopTrailAt ( o, 0 )
	sfx.startAllTrails ( o )
	sfx.stopAllTrails ( o )
	sfx.pauseTrailAt ( o, 0 )
	test.done ( )
end
